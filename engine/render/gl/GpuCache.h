#pragma once
// GPU copies of meshes and pictures, made on first use and refreshed when their source changes.
// The sources stay the only truth; these caches live only while the renderer does.
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine::Render::Gl {

/// One mesh on the GPU: interleaved position, normal, uv, smoothed normal; every submesh's indices
/// in one buffer.
struct GpuMesh {
    GLuint Vao = 0;
    GLuint Vbo = 0;
    GLuint Ebo = 0;
    std::uint64_t Version = 0;
    std::weak_ptr<Mesh> Source;
    struct Range {
        GLsizei Offset = 0; // in indices
        GLsizei Count = 0;
    };
    std::vector<Range> SubMeshes;
    GLsizei IndexCount = 0;
};

class GpuCache {
public:
    GpuCache() = default;
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    /// The GPU copy of `mesh`, uploaded again when its version moved.
    const GpuMesh& MeshOf(const std::shared_ptr<Mesh>& mesh);
    /// The texture of a library picture name (white when there is none).
    GLuint TextureOf(const std::string& name);
    /// A texture for a picture the caller owns and keeps.
    GLuint Upload(const Image& image, bool repeat, bool mipmaps);
    GLuint White();
    /// Frees copies whose sources are gone.
    void Collect();

private:
    void Fill(GpuMesh& gpu, const Mesh& mesh);

    std::unordered_map<const Mesh*, GpuMesh> _meshes;
    std::unordered_map<std::string, GLuint> _textures;
    GLuint _white = 0;
};

} // namespace Engine::Render::Gl
