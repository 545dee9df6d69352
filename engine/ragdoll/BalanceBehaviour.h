#pragma once
// Balance of an active ragdoll on the same object. Puppet: pinned to the target; when any driven
// muscle strays farther than KnockOutDistance from its target, the body loses balance (Unpinned: pin
// weight 0, muscle weight UnpinnedMuscleWeight, OnLoseBalance). Once the hips have moved slower than
// RestSpeed for RestTime it gets up (GetUp: OnGetUpProne when the hips' front faces down, else
// OnGetUpSupine; the target root moves under the fallen hips, procedural legs replant, and the pins
// blend back from 0 to 1 over GetUpTime), then returns to Puppet. A dead ragdoll stays as it is until
// resurrected.
// Tuning rules: KnockOutDistance sits well above the standing pin error (a few cm) and below what a
// hard push makes (tens of cm); RestTime keeps a body rolling over from getting up mid-roll.
#include "engine/core/Math.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <memory>

namespace Engine::Ragdoll {

class ActiveRagdoll;

enum class BalanceState { Puppet, Unpinned, GetUp };

class BalanceBehaviour final : public Component {
public:
    BalanceBehaviour() = default;
    /// Copies the settings; subscribers and the running state belong to one instance.
    BalanceBehaviour(const BalanceBehaviour& other);

    /// Metres a pinned muscle may stray from its target before the body loses balance.
    float KnockOutDistance = 0.3f;
    /// Muscle weight while unpinned (the limbs keep some tone as the body falls).
    float UnpinnedMuscleWeight = 0.3f;
    /// Hips speed, m/s, under which the fallen body counts as resting.
    float RestSpeed = 0.3f;
    /// Seconds the body must rest before getting up.
    float RestTime = 1.0f;
    /// Seconds over which the pins blend back from 0 to 1 while getting up.
    float GetUpTime = 2.0f;
    /// Whether a resting unpinned body gets up by itself.
    bool CanGetUp = true;

    BalanceState State() const { return _state; }
    /// Raised when the body loses balance.
    Rx::Stream<Rx::Unit> OnLoseBalance() const { return _loseBalance->AsObservable(); }
    /// Raised when the body starts getting up lying face down.
    Rx::Stream<Rx::Unit> OnGetUpProne() const { return _getUpProne->AsObservable(); }
    /// Raised when the body starts getting up lying face up.
    Rx::Stream<Rx::Unit> OnGetUpSupine() const { return _getUpSupine->AsObservable(); }

    /// Unpins the body now, as a knock-out does (weights dropped, OnLoseBalance raised).
    void LoseBalance();
    /// Switches state without events: Puppet and Unpinned leave the weights to the caller (a switch to
    /// Puppet arms the knock-out only once every muscle is within half of it from its target); GetUp starts getting up
    /// (with its event) from where the body lies.
    void SetState(BalanceState state);

    void FixedUpdate() override;

    static void Reflect(TypeBuilder<BalanceBehaviour>& b);

private:
    void StartGetUp(ActiveRagdoll& ragdoll);

    BalanceState _state = BalanceState::Puppet;
    bool _armed = true; // knock-out checked (false until the pins have pulled the body back in place)
    float _restTimer = 0;
    float _getUpTimer = 0;
    std::unique_ptr<Rx::Subject<Rx::Unit>> _loseBalance = std::make_unique<Rx::Subject<Rx::Unit>>();
    std::unique_ptr<Rx::Subject<Rx::Unit>> _getUpProne = std::make_unique<Rx::Subject<Rx::Unit>>();
    std::unique_ptr<Rx::Subject<Rx::Unit>> _getUpSupine = std::make_unique<Rx::Subject<Rx::Unit>>();
};

} // namespace Engine::Ragdoll

template <>
struct Engine::EnumNames<Engine::Ragdoll::BalanceState> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Engine::Ragdoll::BalanceState>> Values() {
        using S = Engine::Ragdoll::BalanceState;
        return {{"Puppet", S::Puppet}, {"Unpinned", S::Unpinned}, {"GetUp", S::GetUp}};
    }
};
