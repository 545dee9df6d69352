#pragma once
// Triangle meshes: vertex streams, submeshes (one per material slot) and bounds. A mesh is a shared
// asset: renderers point at it and the renderer uploads it to the GPU again whenever its version moves.
#include "engine/core/Math.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Reflection.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Engine::Render {

/// Axis-aligned box given by its two extreme corners.
struct Bounds {
    Vector3 Min{0};
    Vector3 Max{0};

    Vector3 Center() const { return (Min + Max) * 0.5f; }
    Vector3 Size() const { return Max - Min; }
    Vector3 Extents() const { return (Max - Min) * 0.5f; }
    /// Grows the box so it holds `p`.
    void Encapsulate(const Vector3& p) {
        Min = glm::min(Min, p);
        Max = glm::max(Max, p);
    }
    bool operator==(const Bounds&) const = default;
};

/// A mesh. Content form ("Mesh" asset): {"positions": [[x,y,z]...], "normals": [...] (optional, computed
/// when missing), "uvs": [[u,v]...] (optional), "indices": [i0, i1, i2, ...]} or "submeshes": [[...], ...]
/// instead of "indices". Indices name vertices, three per triangle.
class Mesh final : public Asset {
public:
    /// Number of texture-coordinate channels a mesh carries.
    static constexpr int UV_CHANNELS = 4;

    static void Reflect(TypeBuilder<Mesh>& t);
    /// Checks the loaded streams and fills what was left out (normals, submesh 0 from "indices").
    void OnLoaded() override;

    int VertexCount() const { return static_cast<int>(_positions.size()); }
    const std::vector<Vector3>& Vertices() const { return _positions; }
    /// Replaces the positions; streams of another length are cleared.
    void SetVertices(std::vector<Vector3> positions);
    const std::vector<Vector3>& Normals() const { return _normals; }
    void SetNormals(std::vector<Vector3> normals);
    /// Channel 0 is the texture's (u, v); channel 3 carries the outline's smoothed normals.
    /// Each channel is empty or holds one entry per vertex.
    const std::vector<Vector3>& GetUVs(int channel) const;
    void SetUVs(int channel, std::vector<Vector3> uvs);

    int SubMeshCount() const { return static_cast<int>(_submeshes.size()); }
    /// Vertex indices of one submesh, three per triangle.
    const std::vector<std::uint32_t>& GetTriangles(int submesh) const;
    void SetTriangles(std::vector<std::uint32_t> indices, int submesh);
    /// Appends a submesh; returns its index.
    int AddSubMesh(std::vector<std::uint32_t> indices);
    /// Number of indices over every submesh.
    std::size_t IndexCount() const;

    /// Area-weighted vertex normals from the triangles.
    void RecalculateNormals();
    const Render::Bounds& GetBounds() const { return _bounds; }
    void RecalculateBounds();

    /// Moves on every change, so GPU copies know when to refresh.
    std::uint64_t Version() const { return _version; }

private:
    void Touch() { ++_version; }
    void CheckIndices(const std::vector<std::uint32_t>& indices) const;

    std::vector<Vector3> _positions;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uv0; // content form of channel 0
    std::array<std::vector<Vector3>, UV_CHANNELS> _uvs;
    std::vector<int> _indices;                     // content form of submesh 0
    std::vector<std::vector<int>> _submeshIndices; // content form of several submeshes
    std::vector<std::vector<std::uint32_t>> _submeshes;
    Render::Bounds _bounds;
    std::uint64_t _version = 1;
};

} // namespace Engine::Render
