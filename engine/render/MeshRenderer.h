#pragma once
// Draws a mesh (a primitive shape or a mesh asset) with a list of materials, one per submesh.
#include "engine/render/ActiveSet.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <vector>

namespace Engine::Render {

/// Content form ("MeshRenderer"): {"primitive": "Box", "size": [1, 1, 1]} or {"mesh": "meshes/Rock"},
/// with "materials": ["Materials/Crate", ...], "castShadows", "receiveShadows". Material i draws submesh i;
/// materials past the last submesh draw the last submesh again (so appended effect materials cover it).
class MeshRenderer : public Component {
public:
    static void Reflect(TypeBuilder<MeshRenderer>& t);

    /// The mesh drawn: the mesh asset when one is set, else the shared mesh of the primitive shape
    /// (nullptr when there is neither).
    std::shared_ptr<Mesh> SharedMesh() const;
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    /// Draws a shared primitive mesh instead of a mesh asset (see Primitives for how `size` is read).
    void SetPrimitive(PrimitiveType type, const Vector3& size);
    PrimitiveType Primitive() const { return _primitive; }
    Vector3 PrimitiveSize() const { return _size; }

    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// The first material, or nullptr.
    std::shared_ptr<Material> SharedMaterial() const { return _materials.empty() ? nullptr : _materials.front(); }

    /// This renderer's overrides of its materials' values.
    const MaterialPropertyBlock& PropertyBlock() const { return _block; }
    MaterialPropertyBlock& PropertyBlock() { return _block; }
    void SetPropertyBlock(MaterialPropertyBlock block) { _block = std::move(block); }

    bool CastShadows() const { return _castShadows; }
    void SetCastShadows(bool cast) { _castShadows = cast; }
    bool ReceiveShadows() const { return _receiveShadows; }
    void SetReceiveShadows(bool receive) { _receiveShadows = receive; }

    /// The mesh's bounds in world space (a box around the transformed local bounds).
    Bounds WorldBounds() const;

    /// The renderers enabled in an active object now, in the order they were enabled.
    static const std::vector<MeshRenderer*>& Active();

    void OnEnable() override;
    void OnDisable() override;

private:
    PrimitiveType _primitive = PrimitiveType::None;
    Vector3 _size{1};
    std::shared_ptr<Mesh> _mesh;
    std::vector<std::shared_ptr<Material>> _materials;
    bool _castShadows = true;
    bool _receiveShadows = true;
    MaterialPropertyBlock _block;
    mutable std::shared_ptr<Mesh> _primitiveMesh; // runtime cache of the shared primitive
    mutable bool _primitiveFailed = false;
    ActiveSet<MeshRenderer> _active;
};

} // namespace Engine::Render
