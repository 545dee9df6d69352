/*
 * Turns loaded or code-built vertex data into checked streams and submeshes. Loading fills staging
 * fields through Reflect, and OnLoaded validates them, moves them into the runtime form and
 * derives what is missing. Code that builds a mesh by hand sets the positions first, because
 * normals, texture coordinates and indices are all checked against the vertex count. The setters
 * end in Touch, which moves the version that GPU copies are compared with.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Errors.h"
#include "engine/scene/FieldTraits.h"

#include <string>

namespace Engine::Render {

void Mesh::Reflect(TypeBuilder<Mesh>& t) {
    t.Field("positions", &Mesh::_positions)
        .Field("normals", &Mesh::_normals)
        .Field("uvs", &Mesh::_uv0)
        .Field("indices", &Mesh::_indices)
        .Field("submeshes", &Mesh::_submeshIndices);
}

namespace {

// The input stays signed so that a negative index is caught before the cast would turn it into a
// huge one. With 4 vertices, 0 to 3 pass while -1 and 4 throw. An empty list passes and gives an
// empty submesh.
std::vector<std::uint32_t> ToIndices(const std::vector<int>& raw, int vertexCount, const std::string& what) {
    if (raw.size() % 3 != 0) throw ArgumentException(what + " must hold three indices per triangle", "indices");
    std::vector<std::uint32_t> out;
    out.reserve(raw.size());
    for (int i : raw) {
        if (i < 0 || i >= vertexCount)
            throw ArgumentOutOfRangeException("indices", std::to_string(i),
                                              what + " names a vertex that does not exist");
        out.push_back(static_cast<std::uint32_t>(i));
    }
    return out;
}

} // namespace

void Mesh::OnLoaded() {
    if (_positions.empty()) throw ArgumentException("a mesh needs \"positions\"", "positions");
    if (!_indices.empty() && !_submeshIndices.empty())
        throw ArgumentException("give either \"indices\" or \"submeshes\", not both", "submeshes");
    if (!_normals.empty() && _normals.size() != _positions.size())
        throw ArgumentException("\"normals\" must hold one entry per position", "normals");
    if (!_uv0.empty() && _uv0.size() != _positions.size())
        throw ArgumentException("\"uvs\" must hold one entry per position", "uvs");

    const int n = VertexCount();
    // The runtime submeshes must exist before RecalculateNormals runs below, since it reads the
    // triangles from them and not from the staging lists.
    _submeshes.clear();
    if (!_indices.empty()) _submeshes.push_back(ToIndices(_indices, n, "\"indices\""));
    for (std::size_t s = 0; s < _submeshIndices.size(); ++s)
        _submeshes.push_back(ToIndices(_submeshIndices[s], n, "submesh " + std::to_string(s)));
    if (_submeshes.empty()) throw ArgumentException("a mesh needs \"indices\" or \"submeshes\"", "indices");
    _indices.clear();
    _submeshIndices.clear();

    _uvs[0].clear();
    // Channels store three components, so (u, v) becomes (u, v, 0).
    for (const Vector2& uv : _uv0) _uvs[0].emplace_back(uv, 0.0f);
    _uv0.clear();
    if (_normals.empty()) RecalculateNormals();
    RecalculateBounds();
    Touch();
}

void Mesh::SetVertices(std::vector<Vector3> positions) {
    _positions = std::move(positions);
    // A stream of the old length no longer matches vertex for vertex. One whose length still fits
    // is kept as it is, so moved vertices keep their old normals until RecalculateNormals is
    // called.
    if (_normals.size() != _positions.size()) _normals.clear();
    for (auto& channel : _uvs)
        if (channel.size() != _positions.size()) channel.clear();
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    // An empty list is allowed and removes the normals.
    if (!normals.empty() && normals.size() != _positions.size())
        throw ArgumentException("normals must hold one entry per vertex", "normals");
    _normals = std::move(normals);
    Touch();
}

const std::vector<Vector3>& Mesh::GetUVs(int channel) const {
    if (channel < 0 || channel >= UV_CHANNELS) throw ArgumentOutOfRangeException("channel", std::to_string(channel));
    return _uvs[static_cast<std::size_t>(channel)];
}

void Mesh::SetUVs(int channel, std::vector<Vector3> uvs) {
    if (channel < 0 || channel >= UV_CHANNELS) throw ArgumentOutOfRangeException("channel", std::to_string(channel));
    if (!uvs.empty() && uvs.size() != _positions.size())
        throw ArgumentException("texture coordinates must hold one entry per vertex", "uvs");
    _uvs[static_cast<std::size_t>(channel)] = std::move(uvs);
    Touch();
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int submesh) const {
    if (submesh < 0 || submesh >= SubMeshCount()) throw ArgumentOutOfRangeException("submesh", std::to_string(submesh));
    return _submeshes[static_cast<std::size_t>(submesh)];
}

void Mesh::CheckIndices(const std::vector<std::uint32_t>& indices) const {
    if (indices.size() % 3 != 0) throw ArgumentException("indices must come three per triangle", "indices");
    for (std::uint32_t i : indices)
        if (i >= _positions.size())
            throw ArgumentOutOfRangeException("indices", std::to_string(i),
                                              "an index names a vertex that does not exist");
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int submesh) {
    // The index one past the end is valid and appends. With 2 submeshes, 0 and 1 replace, 2
    // appends and 3 throws. Both checks come before any change, so a rejected call leaves the mesh
    // as it was.
    if (submesh < 0 || submesh > SubMeshCount()) throw ArgumentOutOfRangeException("submesh", std::to_string(submesh));
    CheckIndices(indices);
    if (submesh == SubMeshCount()) _submeshes.push_back(std::move(indices));
    else _submeshes[static_cast<std::size_t>(submesh)] = std::move(indices);
    Touch();
}

int Mesh::AddSubMesh(std::vector<std::uint32_t> indices) {
    // Passing the current count takes the append branch of SetTriangles.
    SetTriangles(std::move(indices), SubMeshCount());
    return SubMeshCount() - 1;
}

std::size_t Mesh::IndexCount() const {
    std::size_t n = 0;
    for (auto& s : _submeshes) n += s.size();
    return n;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(_positions.size(), Vector3(0));
    for (auto& sub : _submeshes)
        for (std::size_t t = 0; t + 2 < sub.size(); t += 3) {
            const Vector3& a = _positions[sub[t]];
            const Vector3& b = _positions[sub[t + 1]];
            const Vector3& c = _positions[sub[t + 2]];
            // Clockwise front faces (left-handed): (b - a) x (c - a) points out of the face.
            const Vector3 n = glm::cross(b - a, c - a);
            normals[sub[t]] += n;
            normals[sub[t + 1]] += n;
            normals[sub[t + 2]] += n;
        }
    // Sums run over all submeshes, so a vertex shared between two is smoothed across them;
    // separate vertices at one position keep separate normals.
    for (auto& n : normals) n = Math::Normalize(n);
    _normals = std::move(normals);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (_positions.empty()) {
        _bounds = {};
        return;
    }
    // Starts at a real vertex, because a default box would pull in the origin: x from 5 to 7 would
    // come out as 0 to 7. The version is left to the callers.
    _bounds = {_positions.front(), _positions.front()};
    for (const Vector3& p : _positions) _bounds.Encapsulate(p);
}

} // namespace Engine::Render
