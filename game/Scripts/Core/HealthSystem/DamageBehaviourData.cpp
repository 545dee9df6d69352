/*
 * Picks and applies a receiver's reaction to a damage type, and checks the content that defines
 * it. At load, the two Read functions report bad sound arrays and duplicate types through the load
 * context. At run time GetBehaviour builds a lookup on first use and returns a copy, whose Apply
 * scales the hit and whose GetSound chooses the clip. Both stages test for the same mistakes, so
 * data that did not come through the loader is covered too.
 */
#include "Scripts/Core/HealthSystem/DamageBehaviourData.h"

#include "Scripts/Utils/Util.h"
#include "engine/scene/FieldTraits.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace Core::HealthSystem {

// Scaling happens in place, so applying two behaviours to one record compounds: Damage 40 under
// factors 0.5 and 2 goes to 20, then back to 40. A factor of 0 removes that part of the hit for
// later steps.
void DamageBehaviour::Apply(DamageArgs& args) const {
    args.Damage *= DamageMultiply;
    args.BloodLossAmount *= BloodLossAmountMultiply;
    args.BloodLossTime *= BloodLossTimeMultiply;
    args.KnockOut *= KnockOutMultiply;
    args.HitForce *= HitForceMultiply;
    args.Unpin *= UnpinMultiply;
    args.DismemberDamage *= DismemberMultiply;
}

bool DamageBehaviour::TryGetSound(std::shared_ptr<Engine::Audio::AudioClip>& clip) const {
    clip = GetSound();
    return clip != nullptr;
}

std::shared_ptr<Engine::Audio::AudioClip> DamageBehaviour::GetSound() const {
    if (!UseSoundsArray) return HitSound;
    // The whole array is checked before drawing, so one empty entry shows up on every call and not
    // only when the draw happens to land on it.
    const bool holdsEmpty = std::any_of(HitSounds.begin(), HitSounds.end(), [](const auto& c) { return !c; });
    if (HitSounds.empty() || holdsEmpty) {
        Engine::Log::Error(std::string("The hit sounds of damage type ") + DamageTypeName(Type) +
                           (HitSounds.empty() ? " are empty" : " hold an empty entry") + "; no sound is played");
        return nullptr;
    }
    return Utils::Util::GetRandom(HitSounds);
}

void DamageBehaviour::Reflect(Engine::TypeBuilder<DamageBehaviour>& b) {
    b.Field("Type", &DamageBehaviour::Type)
        .Field("BlockInteraction", &DamageBehaviour::BlockInteraction)
        .Field("UseSoundsArray", &DamageBehaviour::UseSoundsArray)
        .Field("HitSound", &DamageBehaviour::HitSound)
        .Field("HitSounds", &DamageBehaviour::HitSounds)
        .Field("ParticleKey", &DamageBehaviour::ParticleKey)
        .Field("DamageMultiply", &DamageBehaviour::DamageMultiply)
        .Field("BloodLossAmountMultiply", &DamageBehaviour::BloodLossAmountMultiply)
        .Field("BloodLossTimeMultiply", &DamageBehaviour::BloodLossTimeMultiply)
        .Field("KnockOutMultiply", &DamageBehaviour::KnockOutMultiply)
        .Field("HitForceMultiply", &DamageBehaviour::HitForceMultiply)
        .Field("UnpinMultiply", &DamageBehaviour::UnpinMultiply)
        .Field("DismemberMultiply", &DamageBehaviour::DismemberMultiply);
}

DamageBehaviour DamageBehaviourData::GetBehaviour(DamageType type) {
    if (!_cached) {
        // Filled in a local and moved over only when complete. A duplicate throws before _cached
        // is set, so the next call builds again and throws again.
        std::map<DamageType, DamageBehaviour> built;
        for (const auto& behaviour : Behaviours)
            if (!built.emplace(behaviour.Type, behaviour).second)
                throw Engine::ArgumentException(std::string("An item with the same key has already been added. Key: ") +
                                                    DamageTypeName(behaviour.Type),
                                                "key");
        _behaviours = std::move(built);
        // From here on, edits to Behaviours are not seen by lookups.
        _cached = true;
    }
    auto it = _behaviours.find(type);
    return it == _behaviours.end() ? Fallback : it->second;
}

} // namespace Core::HealthSystem

void Engine::FieldTraits<Core::HealthSystem::DamageBehaviour>::Read(Core::HealthSystem::DamageBehaviour& f,
                                                                    const Json& v, ILoadContext& ctx) {
    if (!v.is_object()) {
        ctx.Error("expected an object");
        return;
    }
    // The field list is the same for every behaviour, so it is built once and reused.
    static const std::vector<FieldInfo> fields = ReflectFields<Core::HealthSystem::DamageBehaviour>();
    ReadFields(fields, &f, v, ctx, "DamageBehaviour");
    // HitSounds is checked only when it is the chosen source; otherwise an empty array or entry is
    // accepted.
    if (!f.UseSoundsArray) return;
    FieldScope scope(ctx, "HitSounds");
    if (f.HitSounds.empty()) ctx.Error("UseSoundsArray is set but HitSounds is empty");
    for (std::size_t i = 0; i < f.HitSounds.size(); ++i)
        if (!f.HitSounds[i]) {
            FieldScope item(ctx, "[" + std::to_string(i) + "]");
            ctx.Error("an empty entry among the hit sounds");
        }
}

void Engine::FieldTraits<Core::HealthSystem::DamageBehaviourList>::Read(Core::HealthSystem::DamageBehaviourList& f,
                                                                        const Json& v, ILoadContext& ctx) {
    // Fills the list through the plain vector reader, which runs the per-behaviour checks above
    // for its elements.
    FieldTraits<std::vector<Core::HealthSystem::DamageBehaviour>>::Read(f, v, ctx);
    for (std::size_t i = 0; i < f.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (f[i].Type == f[j].Type) {
                FieldScope scope(ctx, "[" + std::to_string(i) + "]");
                ctx.Error(std::string("a second behaviour of damage type ") +
                          Core::HealthSystem::DamageTypeName(f[i].Type) + " (the first is [" + std::to_string(j) +
                          "])");
                break;
            }
}

namespace Core::HealthSystem {

void DamageBehaviourData::Reflect(Engine::TypeBuilder<DamageBehaviourData>& b) {
    b.Field("Behaviours", &DamageBehaviourData::Behaviours).Field("Fallback", &DamageBehaviourData::Fallback);
}

} // namespace Core::HealthSystem
