/*
 * Turns meshes into vertex and index buffers and pictures into textures, and hands out the same GL
 * objects until their source changes or disappears. MeshOf looks a mesh up by address, checks
 * owner and version, and calls Fill only when one of them differs. TextureOf resolves names
 * through the picture library and falls back to the shared texture from White. Everything here
 * needs a current GL context, the destructor included.
 */
#include "engine/render/gl/GpuCache.h"

#include "engine/render/TextureLibrary.h"

namespace Engine::Render::Gl {
namespace {

constexpr int FLOATS_PER_VERTEX = 11; // position 3, normal 3, uv 2, smoothed normal 3

// Resetting the struct also clears Vao, which is what tells Fill to generate new objects.
void Release(GpuMesh& gpu) {
    if (gpu.Ebo) glDeleteBuffers(1, &gpu.Ebo);
    if (gpu.Vbo) glDeleteBuffers(1, &gpu.Vbo);
    if (gpu.Vao) glDeleteVertexArrays(1, &gpu.Vao);
    gpu = GpuMesh{};
}

} // namespace

GpuCache::~GpuCache() {
    for (auto& [key, gpu] : _meshes) Release(gpu);
    // Names without a picture all map to _white, so it is skipped here and deleted once below.
    for (auto& [name, tex] : _textures)
        if (tex != _white) glDeleteTextures(1, &tex);
    if (_white) glDeleteTextures(1, &_white);
}

// Normals, texture coordinates and smoothed normals may be shorter than the vertex count; the gaps
// stay zero. Positions are read unchecked, so there must be one for each vertex.
void GpuCache::Fill(GpuMesh& gpu, const Mesh& mesh) {
    const int n = mesh.VertexCount();
    const auto& positions = mesh.Vertices();
    const auto& normals = mesh.Normals();
    const auto& uv0 = mesh.GetUVs(0);
    const auto& smooth = mesh.GetUVs(3);
    std::vector<float> data(static_cast<std::size_t>(n) * FLOATS_PER_VERTEX, 0.0f);
    for (int i = 0; i < n; ++i) {
        float* v = &data[static_cast<std::size_t>(i) * FLOATS_PER_VERTEX];
        const auto k = static_cast<std::size_t>(i);
        v[0] = positions[k].x, v[1] = positions[k].y, v[2] = positions[k].z;
        if (k < normals.size()) v[3] = normals[k].x, v[4] = normals[k].y, v[5] = normals[k].z;
        if (k < uv0.size()) v[6] = uv0[k].x, v[7] = uv0[k].y;
        if (k < smooth.size()) v[8] = smooth[k].x, v[9] = smooth[k].y, v[10] = smooth[k].z;
    }
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.IndexCount());
    gpu.SubMeshes.clear();
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& tris = mesh.GetTriangles(s);
        // The offset is taken before the indices are appended: submeshes of 6 and 9 indices become
        // {0, 6} and {6, 9}.
        gpu.SubMeshes.push_back({static_cast<GLsizei>(indices.size()), static_cast<GLsizei>(tris.size())});
        indices.insert(indices.end(), tris.begin(), tris.end());
    }
    gpu.IndexCount = static_cast<GLsizei>(indices.size());

    if (!gpu.Vao) {
        glGenVertexArrays(1, &gpu.Vao);
        glGenBuffers(1, &gpu.Vbo);
        glGenBuffers(1, &gpu.Ebo);
    }
    glBindVertexArray(gpu.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.Vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    // The bound vertex array records this binding, so it has to follow glBindVertexArray.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.Ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = FLOATS_PER_VERTEX * sizeof(float);
    // Counted in floats. With 4-byte floats the byte offsets are 0, 12, 24 and 32, in a stride of
    // 44.
    const int offsets[4] = {0, 3, 6, 8};
    const int sizes[4] = {3, 3, 2, 3};
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offsets[a] * sizeof(float))));
    }
    glBindVertexArray(0);
}

const GpuMesh& GpuCache::MeshOf(const std::shared_ptr<Mesh>& mesh) {
    // A first lookup creates an empty entry whose Source counts as expired, which forces the fill
    // below. The mesh must not be null.
    auto& gpu = _meshes[mesh.get()];
    // A freed mesh's address may be reused by a new one: compare the owner too.
    const bool sameSource = !gpu.Source.owner_before(mesh) && !mesh.owner_before(gpu.Source) && !gpu.Source.expired();
    if (!sameSource || gpu.Version != mesh->Version()) {
        // Only a change of owner drops the GL objects; a new version of the same mesh refills them
        // in place.
        if (!sameSource && gpu.Vao) Release(gpu);
        Fill(gpu, *mesh);
        gpu.Version = mesh->Version();
        gpu.Source = mesh;
    }
    return gpu;
}

// The new name belongs to the caller, who must delete it. The texture stays bound on the active
// unit, replacing what was bound there.
GLuint GpuCache::Upload(const Image& image, bool repeat, bool mipmaps) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width, image.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.Pixels.data());
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // GL's default minifying filter expects mipmaps, so without this the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return tex;
}

GLuint GpuCache::White() {
    if (!_white) {
        Image white(1, 1);
        white.Pixels = {255, 255, 255, 255};
        _white = Upload(white, true, false);
    }
    return _white;
}

GLuint GpuCache::TextureOf(const std::string& name) {
    if (name.empty()) return White();
    if (auto it = _textures.find(name); it != _textures.end()) return it->second;
    auto image = TextureLibrary::Get(name);
    // The white fallback is stored under the name as well, so the library is asked once per name.
    const GLuint tex = image && !image->IsEmpty() ? Upload(*image, true, true) : White();
    _textures[name] = tex;
    return tex;
}

// Covers meshes only; textures stay until the destructor.
void GpuCache::Collect() {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (it->second.Source.expired()) {
            Release(it->second);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Engine::Render::Gl
