#pragma once
// What a hit does to one receiver: per damage type, factors on the damage record, the hit sound, the
// hit particle and whether a projectile stops there. Each damage receiver, surface and separately
// destructible part names one such asset.
#include "Scripts/Core/HealthSystem/DamageArgs.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipField.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Reflection.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Core::HealthSystem {

/// The reaction to one damage type. A factor left out of the content scales nothing (1).
struct DamageBehaviour {
    /// The damage type it answers.
    DamageType Type = DamageType::Range;
    /// A projectile that hits this surface stops.
    bool BlockInteraction = false;
    /// Pick the hit sound from HitSounds instead of HitSound.
    bool UseSoundsArray = false;
    std::shared_ptr<Engine::Audio::AudioClip> HitSound;
    std::vector<std::shared_ptr<Engine::Audio::AudioClip>> HitSounds;
    /// Effect-pool name of the hit particle; empty for none.
    std::string ParticleKey;
    float DamageMultiply = 1;
    float BloodLossAmountMultiply = 1;
    float BloodLossTimeMultiply = 1;
    float KnockOutMultiply = 1;
    float HitForceMultiply = 1;
    float UnpinMultiply = 1;
    float DismemberMultiply = 1;

    /// Multiplies the record's seven values in place by their factors; the source is untouched.
    void Apply(DamageArgs& args) const;
    /// The hit sound: with UseSoundsArray a uniformly drawn element of HitSounds, else HitSound; true
    /// when there is one. An empty array, or one holding an empty entry, plays nothing and logs an error.
    bool TryGetSound(std::shared_ptr<Engine::Audio::AudioClip>& clip) const;
    /// The same choice without the test (null when there is none).
    std::shared_ptr<Engine::Audio::AudioClip> GetSound() const;

    static void Reflect(Engine::TypeBuilder<DamageBehaviour>& b);
};

/// The behaviours of one asset, one per damage type.
struct DamageBehaviourList : std::vector<DamageBehaviour> {
    using std::vector<DamageBehaviour>::vector;
};

} // namespace Core::HealthSystem

/// A behaviour is read as a record and then checked: a sound array that is chosen must hold clips.
template <>
struct Engine::FieldTraits<Core::HealthSystem::DamageBehaviour> {
    static constexpr bool HasReferences = false;
    static void Read(Core::HealthSystem::DamageBehaviour& f, const Json& v, ILoadContext& ctx);
};

/// The list is read and then checked: two behaviours of one damage type are refused at load (at run
/// time they make every lookup on the asset throw).
template <>
struct Engine::FieldTraits<Core::HealthSystem::DamageBehaviourList> {
    static constexpr bool HasReferences = false;
    static void Read(Core::HealthSystem::DamageBehaviourList& f, const Json& v, ILoadContext& ctx);
};

namespace Core::HealthSystem {

class DamageBehaviourData : public Engine::Asset {
public:
    DamageBehaviourList Behaviours;
    /// Answers every type without an entry, whatever its own Type says.
    DamageBehaviour Fallback;

    /// A copy of the behaviour for `type`, or of Fallback. The first call builds the lookup from
    /// Behaviours in order; two entries of one type make it throw ArgumentException, then and on
    /// every later call.
    DamageBehaviour GetBehaviour(DamageType type);

    static void Reflect(Engine::TypeBuilder<DamageBehaviourData>& b);

private:
    bool _cached = false;
    std::map<DamageType, DamageBehaviour> _behaviours;
};

} // namespace Core::HealthSystem
