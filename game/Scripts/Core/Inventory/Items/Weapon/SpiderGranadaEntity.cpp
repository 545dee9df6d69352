/*
 * Loads ease curves from content and animates the emission colour of a grenade's material while
 * its fuse runs. The FieldTraits specialisation lets the reflected _ease field be read from JSON.
 * Creation then gives the renderer a private material and starts a tween on it, and disabling the
 * grenade kills that tween if it is still active.
 */
#include "Scripts/Core/Inventory/Items/Weapon/SpiderGranadaEntity.h"

#include "Scripts/Utils/Constants/ShHash.h"

#include "engine/render/Material.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/Tweens.h"

namespace Engine {

/// An ease curve is a list of keys {"time", "value", "inTangent", "outTangent"} (tangents default to 0).
template <>
struct FieldTraits<AnimationCurve> {
    static constexpr bool HasReferences = false;
    static void Read(AnimationCurve& f, const Json& v, ILoadContext& ctx) {
        if (!v.is_array()) {
            ctx.Error("expected a list of keys");
            return;
        }
        // Keys gather in a local list and reach the field only after the last one passes, so one
        // bad key leaves the curve as it was.
        std::vector<Keyframe> keys;
        for (const Json& key : v) {
            if (!key.is_object() || !key.contains("time") || !key.contains("value") || !key["time"].is_number() ||
                !key["value"].is_number()) {
                ctx.Error("expected a key with a numeric \"time\" and \"value\"");
                return;
            }
            Keyframe k;
            k.time = key["time"].get<float>();
            k.value = key["value"].get<float>();
            k.inTangent = key.value("inTangent", 0.0f);
            k.outTangent = key.value("outTangent", 0.0f);
            keys.push_back(k);
        }
        f = AnimationCurve(std::move(keys));
    }
};

} // namespace Engine

namespace Core::Inventory::Items::Weapon {

void SpiderGranadaEntity::OnCreated(Engine::Di::IObjectResolver& resolver) {
    ExplosionEntity::OnCreated(resolver);
    Engine::Render::MeshRenderer* renderer = _renderer.Get();
    // The base creation has already run here; a grenade without a renderer or material just gets
    // no glow.
    if (!renderer || !renderer->SharedMaterial()) return;
    // The glow belongs to this grenade alone: its renderer draws with its own copy of the material.
    std::vector<std::shared_ptr<Engine::Render::Material>> materials = renderer->SharedMaterials();
    materials.front() = Engine::Render::Material::Instantiate(*materials.front());
    renderer->SetSharedMaterials(materials);
    std::shared_ptr<Engine::Render::Material> material = materials.front();
    const int id = Utils::Constants::ShHash::EmissionColor;
    // The tween's callbacks hold the material weakly, so a running tween does not keep it alive.
    // Once it is gone the getter answers opaque black and the setter does nothing.
    std::weak_ptr<Engine::Render::Material> weak = material;
    _handle = Engine::Tween::Tweens::To(
                  [weak, id] {
                      auto m = weak.lock();
                      return m ? m->GetColor(id, Engine::Color{0, 0, 0, 1}) : Engine::Color{0, 0, 0, 1};
                  },
                  [weak, id](Engine::Color c) {
                      if (auto m = weak.lock()) m->SetColor(id, c);
                  },
                  end, _explosionDelay)
                  .SetLink(DestroyToken());
    // A curve needs two keys to describe a change; with fewer, the tween keeps its default easing.
    if (_ease.Length() >= 2) _handle.SetEase(_ease);
}

void SpiderGranadaEntity::OnDisable() {
    if (_handle.IsActive()) _handle.Kill();
}

void SpiderGranadaEntity::Reflect(Engine::TypeBuilder<SpiderGranadaEntity>& b) {
    b.Base<ExplosionEntity>()
        .Field("_renderer", &SpiderGranadaEntity::_renderer)
        .Field("end", &SpiderGranadaEntity::end)
        .Field("_ease", &SpiderGranadaEntity::_ease);
}

} // namespace Core::Inventory::Items::Weapon
