#pragma once
// A fused grenade whose glow ramps up over its fuse: from creation its renderer's own material tweens
// its emission colour from the material's value to `end` over the fuse, eased by `_ease`. Disabling the
// grenade cancels a running tween.
#include "Scripts/Core/Inventory/Items/Weapon/ExplosionEntity.h"

#include "engine/core/AnimationCurve.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenHandle.h"

namespace Core::Inventory::Items::Weapon {

class SpiderGranadaEntity final : public ExplosionEntity {
public:
    void OnDisable() override;

    /// The glow's tween; empty before creation.
    const Engine::Tween::TweenHandle& GlowTween() const { return _handle; }

    static void Reflect(Engine::TypeBuilder<SpiderGranadaEntity>& b);

protected:
    /// Lights the fuse and starts the glow.
    void OnCreated(Engine::Di::IObjectResolver& resolver) override;

private:
    Engine::Handle<Engine::Render::MeshRenderer> _renderer;
    Engine::Color end{1, 1, 1, 1};
    Engine::AnimationCurve _ease;
    Engine::Tween::TweenHandle _handle;
};

} // namespace Core::Inventory::Items::Weapon
