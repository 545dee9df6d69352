/*
 * Checks that the state machine runs exit and enter in the right order and forwards its calls to
 * the current state alone. Two recording states write into one shared log, so the order of calls
 * across both states can be read from a single list. A test changes state, clears the log where
 * the setup would add noise, acts, and compares the whole log, so an extra call fails as surely as
 * a missing one. One table of forwarded calls serves two tests, one with a current state and one
 * without.
 */
#include "Scripts/StateMachine/StateMachine.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using StateMachineT = StateMachine::StateMachine;

/// Records every call it gets as "<name>.<operation>[:arg]" into a shared log.
class RecordingState : public StateMachine::IState {
public:
    // The log is held by reference and must outlive the state.
    RecordingState(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}

    // Optional hook that runs inside Enter, after the call is recorded. It may change the
    // machine's state again.
    std::function<void()> OnEnter;
    StateMachine::IState* CurrentAtEnter = nullptr;
    StateMachineT* Machine = nullptr;

    void Enter() override {
        Record("Enter");
        // Read during Enter and not afterwards, because only this shows whether the machine had
        // already made the new state current when it called Enter.
        if (Machine) CurrentAtEnter = Machine->CurrentState();
        if (OnEnter) OnEnter();
    }
    void Exit() override { Record("Exit"); }
    void HandleInput() override { Record("HandleInput"); }
    void Update() override { Record("Update"); }
    void PhysicsUpdate() override { Record("PhysicsUpdate"); }
    void OnTriggerEnter(Engine::Collider& collider) override { Record("OnTriggerEnter:" + Address(collider)); }
    void OnTriggerExit(Engine::Collider& collider) override { Record("OnTriggerExit:" + Address(collider)); }
    void OnAnimationEnterEvent() override { Record("OnAnimationEnterEvent"); }
    void OnAnimationExitEvent() override { Record("OnAnimationExitEvent"); }
    void OnAnimationTriggerEvent(const std::string& key) override { Record("OnAnimationTriggerEvent:" + key); }
    void OnLoseBalance() override { Record("OnLoseBalance"); }
    void OnRegainBalance() override { Record("OnRegainBalance"); }
    void UseAction() override { Record("UseAction"); }

    static std::string Address(const Engine::Collider& c) {
        // Turns the collider's identity into text, so a log entry shows that the very same object
        // was passed on. The collider itself is not read.
        return std::to_string(reinterpret_cast<std::uintptr_t>(&c));
    }

private:
    void Record(const std::string& what) { _log.push_back(_name + "." + what); }
    std::string _name;
    std::vector<std::string>& _log;
};

using Log = std::vector<std::string>;

class StateMachineTest : public EngineTest {
protected:
    StateMachineTest() {
        a.Machine = &machine;
        b.Machine = &machine;
    }
    // Colliders are only passed through by reference here, so any storage stands in for one.
    alignas(16) unsigned char colliderStorage[16] = {};
    Engine::Collider& collider = *reinterpret_cast<Engine::Collider*>(colliderStorage);

    // Declared before the states, which bind a reference to it when they are constructed. Members
    // are destroyed in reverse order, so the log also outlives them.
    Log log;
    StateMachineT machine;
    RecordingState a{"A", log};
    RecordingState b{"B", log};
};

TEST_F(StateMachineTest, FirstChangeStateEntersWithoutAnyExit) {
    EXPECT_EQ(machine.CurrentState(), nullptr);
    machine.ChangeState(a);
    EXPECT_EQ(log, (Log{"A.Enter"}));
    EXPECT_EQ(machine.CurrentState(), &a);
}

TEST_F(StateMachineTest, ChangeStateExitsOldThenEntersNewWithNewAlreadyCurrent) {
    machine.ChangeState(a);
    log.clear();
    machine.ChangeState(b);
    EXPECT_EQ(log, (Log{"A.Exit", "B.Enter"}));
    EXPECT_EQ(b.CurrentAtEnter, &b);
    EXPECT_EQ(machine.CurrentState(), &b);
}

TEST_F(StateMachineTest, ChangeStateToCurrentStateExitsAndReentersIt) {
    machine.ChangeState(a);
    log.clear();
    machine.ChangeState(a);
    // Changing to the state that is already current is a full restart and not a no-op.
    EXPECT_EQ(log, (Log{"A.Exit", "A.Enter"}));
    EXPECT_EQ(machine.CurrentState(), &a);
}

TEST_F(StateMachineTest, EnterMayChangeStateAgain) {
    // The inner change runs while the outer ChangeState(a) is still inside A's Enter. A is
    // therefore exited before its own Enter has returned, and the outer call must not set the
    // current state back to A once it resumes.
    a.OnEnter = [&] { machine.ChangeState(b); };
    machine.ChangeState(a);
    EXPECT_EQ(log, (Log{"A.Enter", "A.Exit", "B.Enter"}));
    EXPECT_EQ(machine.CurrentState(), &b);
}

struct ForwardCase {
    const char* Name;
    std::function<void(StateMachineT&, Engine::Collider&)> Call;
    std::string Expected; // what the current state "A" records; "{c}" stands for the collider's address
};

// One row for each forwarded call: how to make it on the machine and what the current state must
// record. A new forwarded method needs a row here to be covered by both tests that use the table.
std::vector<ForwardCase> ForwardCases() {
    return {
        {"HandleInput", [](StateMachineT& m, Engine::Collider&) { m.HandleInput(); }, "A.HandleInput"},
        {"Update", [](StateMachineT& m, Engine::Collider&) { m.Update(); }, "A.Update"},
        {"PhysicsUpdate", [](StateMachineT& m, Engine::Collider&) { m.PhysicsUpdate(); }, "A.PhysicsUpdate"},
        {"OnTriggerEnter", [](StateMachineT& m, Engine::Collider& c) { m.OnTriggerEnter(c); }, "A.OnTriggerEnter:{c}"},
        {"OnTriggerExit", [](StateMachineT& m, Engine::Collider& c) { m.OnTriggerExit(c); }, "A.OnTriggerExit:{c}"},
        {"OnAnimationEnterEvent", [](StateMachineT& m, Engine::Collider&) { m.OnAnimationEnterEvent(); },
         "A.OnAnimationEnterEvent"},
        {"OnAnimationExitEvent", [](StateMachineT& m, Engine::Collider&) { m.OnAnimationExitEvent(); },
         "A.OnAnimationExitEvent"},
        {"OnAnimationTriggerEvent",
         [](StateMachineT& m, Engine::Collider&) { m.OnAnimationTriggerEvent("SwapAction"); },
         "A.OnAnimationTriggerEvent:SwapAction"},
    };
}

TEST_F(StateMachineTest, EveryForwardedCallReachesOnlyTheCurrentStateWithItsArgument) {
    // B is made current and left again first, so a machine that still forwarded to an earlier
    // state would put a B entry in the log.
    machine.ChangeState(b);
    machine.ChangeState(a);
    for (const auto& c : ForwardCases()) {
        log.clear();
        c.Call(machine, collider);
        std::string expected = c.Expected;
        // The address is known only at run time, so the three characters of the marker are
        // replaced here. Rows without the marker are compared as they stand.
        if (auto at = expected.find("{c}"); at != std::string::npos)
            expected.replace(at, 3, RecordingState::Address(collider));
        EXPECT_EQ(log, (Log{expected})) << c.Name;
    }
}

TEST_F(StateMachineTest, ForwardedCallsWithoutCurrentStateDoNothing) {
    // No ChangeState has run, so the machine has no state to forward to and must ignore each call.
    for (const auto& c : ForwardCases()) {
        EXPECT_NO_THROW(c.Call(machine, collider)) << c.Name;
    }
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(machine.CurrentState(), nullptr);
}

} // namespace
