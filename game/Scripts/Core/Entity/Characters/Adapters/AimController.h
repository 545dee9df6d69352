#pragma once
// The aim state of a controller. It survives body changes: the arm rig "aim" is taken again from each
// body the controller binds, and IsAiming follows that rig reaching full or zero weight.
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <utility>
#include <vector>

namespace Core::AnimationRigging {
class RigElementController;
}

namespace Core::Entity::Characters {
class CharacterContext;
}

namespace Core::Entity::Characters::Adapters {

class BaseCharacterAdapter;

enum class AimState : int { Default = 0, Aim = 1, Sniper = 2 };

struct AimStatus {
    AimState State = AimState::Default;
    bool operator==(const AimStatus&) const = default;
};

class AimController : public Engine::Component {
public:
    /// The rig of a body that aims its arms.
    static constexpr const char* AIM_RIG = "aim";

    AimController() = default;
    /// A copy starts uninitialised: the adapter, rig and observables belong to one instance.
    AimController(const AimController& other) : Engine::Component(other) {}

    /// Keeps `adapter`, makes IsAiming (false) and TargetAim (Default) and follows the adapter's
    /// bindings for the component's life.
    void Init(BaseCharacterAdapter* adapter);
    /// Nothing while no body's aim rig is known; else records `state` and tweens the rig on for Aim
    /// and Sniper, off for Default.
    void SetAimState(AimState state);

    /// True once the aim rig reached full weight, false once it reached zero; null before Init.
    const Engine::Rx::IReadOnlyReactiveProperty<bool>* IsAiming() const { return _isAiming.get(); }
    /// The requested state: a new subscriber gets the current value, then each change; null before Init.
    const Engine::Rx::IReadOnlyReactiveProperty<AimStatus>* TargetAim() const { return _targetAiming.get(); }
    AimState CurrState() const { return _currState; }
    /// The rig of the bound body; null while no body is bound.
    AnimationRigging::RigElementController* AimRig() const { return _aimRig.get(); }

    static void Reflect(Engine::TypeBuilder<AimController>& b);

private:
    void OnChange(CharacterContext* body);
    void OnCompleteAim(bool value);

    Engine::Handle<BaseCharacterAdapter> _adapter;
    std::shared_ptr<AnimationRigging::RigElementController> _aimRig;
    std::shared_ptr<Engine::Rx::ReactiveProperty<bool>> _isAiming;
    std::shared_ptr<Engine::Rx::ReactiveProperty<AimStatus>> _targetAiming;
    AimState _currState = AimState::Default;
    /// Alive while the handler added to the current rig may act; replaced at each rebinding, so the
    /// handler left on an earlier body's rig goes inert.
    std::shared_ptr<bool> _rigSubscription;
};

} // namespace Core::Entity::Characters::Adapters

template <>
struct Engine::EnumNames<Core::Entity::Characters::Adapters::AimState> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Core::Entity::Characters::Adapters::AimState>> Values() {
        using S = Core::Entity::Characters::Adapters::AimState;
        return {{"Default", S::Default}, {"Aim", S::Aim}, {"Sniper", S::Sniper}};
    }
};
