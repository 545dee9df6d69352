/*
 * Picks the mesh a renderer draws, measures it in world space and keeps the renderer listed while
 * it is enabled. A mesh asset wins over the primitive shape, whose shared mesh is fetched on first
 * need and cached. WorldBounds goes through SharedMesh, so it can be the call that triggers that
 * fetch.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

namespace Engine::Render {

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Field("primitive", &MeshRenderer::_primitive)
        .Field("size", &MeshRenderer::_size)
        .Field("mesh", &MeshRenderer::_mesh)
        .Field("materials", &MeshRenderer::_materials)
        .Field("castShadows", &MeshRenderer::_castShadows)
        .Field("receiveShadows", &MeshRenderer::_receiveShadows);
}

std::shared_ptr<Mesh> MeshRenderer::SharedMesh() const {
    if (_mesh) return _mesh;
    if (_primitive == PrimitiveType::None) return nullptr;
    // A failed build, such as a box of size 0, is remembered so that it is logged once and not on
    // every call; SetPrimitive allows a new try.
    if (!_primitiveMesh && !_primitiveFailed) {
        try {
            _primitiveMesh = Primitives::Shared(_primitive, _size);
        } catch (const std::exception& e) {
            Log::Error(std::string("MeshRenderer: ") + e.what(), gameObject() ? gameObject()->Name() : std::string());
            _primitiveFailed = true;
        }
    }
    return _primitiveMesh;
}

void MeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

void MeshRenderer::SetPrimitive(PrimitiveType type, const Vector3& size) {
    // SharedMesh prefers _mesh, so it has to go or the primitive would not show.
    _mesh.reset();
    _primitive = type;
    _size = size;
    _primitiveMesh.reset();
    _primitiveFailed = false;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
}

Bounds MeshRenderer::WorldBounds() const {
    auto mesh = SharedMesh();
    const Matrix4 m = gameObject() ? GetTransform().LocalToWorld() : Matrix4(1);
    if (!mesh) {
        // With no mesh the box shrinks to a point at the object's position, the matrix's
        // translation column.
        const Vector3 p(m[3]);
        return {p, p};
    }
    const Bounds& local = mesh->GetBounds();
    const Vector3 center = Vector3(m * Vector4(local.Center(), 1));
    const Vector3 e = local.Extents();
    // Extents of a transformed box: the absolute matrix applied to the local extents.
    Vector3 extents(0);
    // Without the absolute values, negative matrix entries would shrink the box. Turned 90 degrees
    // about Z, extents (2, 1, 1) become (1, 2, 1).
    for (int r = 0; r < 3; ++r)
        extents[r] = std::abs(m[0][r]) * e.x + std::abs(m[1][r]) * e.y + std::abs(m[2][r]) * e.z;
    return {center - extents, center + extents};
}

const std::vector<MeshRenderer*>& MeshRenderer::Active() { return ActiveSet<MeshRenderer>::Items(); }

void MeshRenderer::OnEnable() { _active.Join(this); }

void MeshRenderer::OnDisable() { _active.Leave(); }

} // namespace Engine::Render
