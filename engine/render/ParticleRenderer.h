#pragma once
// How the particles of the particle system on the same object look. A system without one is drawn as
// soft round alpha-blended billboards.
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <memory>

namespace Engine::Render {

/// Content form ("ParticleRenderer"): {"material": "Materials/Sparks"}. The material's "_MainTex" is the
/// billboard's picture, "_Color" tints it, and "_Additive" (1) adds light instead of blending.
class ParticleRenderer : public Component {
public:
    static void Reflect(TypeBuilder<ParticleRenderer>& t);

    const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

private:
    std::shared_ptr<Material> _material;
};

} // namespace Engine::Render
