/*
 * Follows scripted buttons and axes through the real input service into the one record that the
 * provider fills for the player. Each Frame() starts a new time step, samples the controls and
 * ticks the service, whereupon the provider updates the record's fields and raises its events. The
 * fixture writes these events into a log as text, which TakeLog() hands out and empties. Script
 * entries carry frame numbers, and the first Frame() of a test is frame 1.
 */
#include "Scripts/Core/InputSystem/PlayerInputProvider.h"

#include "engine/core/Time.h"
#include "engine/input/Controls.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Core::InputSystem;
using Core::Actions::ActionKey;
using Core::Services::Input::InputKeyType;
using Core::Services::Input::TactylInputService;
using Engine::Vector2;
using Engine::Input::Controls;
using Engine::Input::ScriptedInputSource;

namespace {

const char* ToText(ActionKey key) {
    switch (key) {
    case ActionKey::MainAction: return "MainAction";
    case ActionKey::ActionOne: return "ActionOne";
    case ActionKey::ActionTwo: return "ActionTwo";
    case ActionKey::ActionThird: return "ActionThird";
    case ActionKey::AimButton: return "AimButton";
    }
    // Reached just for a value outside the listed keys, so an unexpected key shows up in the log
    // instead of passing unseen.
    return "?";
}

/// A real input service over scripted controls, and an initialised provider whose record's events are
/// written into one log in the order they happen.
class PlayerInputProviderTest : public EngineTest {
protected:
    void SetUp() override {
        for (const char* b : {"Jump", "Sprint", "Aim", "MainAction", "ActionOne", "ActionTwo", "ActionThird"})
            Controls::DeclareButton(b);
        // The stick axes approach their target over several frames. The mouse axes, declared with
        // zeros, deliver the scripted value in the same frame, so Look can be compared exactly.
        Controls::DeclareAxis("Horizontal", 4, 4);
        Controls::DeclareAxis("Vertical", 4, 4);
        Controls::DeclareAxis("Mouse X", 0, 0);
        Controls::DeclareAxis("Mouse Y", 0, 0);
        script = std::make_shared<ScriptedInputSource>();
        Controls::AddSource(script);
        service = std::make_shared<TactylInputService>();
        provider = std::make_unique<PlayerInputProvider>(service);
        provider->Initialize();
        // The record is fetched once and kept, which works because the provider goes on writing
        // into this same object.
        record = provider->PlayerInput();
        record->OnJumpDown.Add([this] { log.push_back("jump"); });
        record->OnAimDown.Add([this] { log.push_back("aim"); });
        record->OnMoveDown.Add([this] { log.push_back("move"); });
        record->OnSprintDown.Add([this] { log.push_back("sprint-down"); });
        // OnAction reports the edges of a button, down and up, while OnActionGet below reports the
        // held state. Logging both into one list makes their relative order visible.
        record->OnAction.Add([this](ActionKey key, InputKeyType type) {
            log.push_back(std::string(ToText(key)) + (type == InputKeyType::GetDown ? " down"
                                                      : type == InputKeyType::GetUp ? " up"
                                                                                    : " get"));
        });
        record->OnActionGet.Subscribe([this](const ActionHeld& held) {
            log.push_back(std::string(ToText(held.first)) + (held.second ? " held" : " free"));
        });
    }
    void TearDown() override {
        // The provider goes before the service it listens to. One test has already disposed it by
        // then, so Dispose() has to bear a second call.
        provider->Dispose();
        service->Dispose();
    }
    // The order matters: sampling needs the new frame number to find its script entries and the
    // new frame length to smooth the sticks, and the service must tick on fresh samples.
    void Frame(float dt = 0.1f) {
        Engine::Time::BeginFrame(dt);
        Controls::Sample();
        service->Tick();
    }
    // Returns what was logged since the last call and leaves the log empty, so each check covers
    // its own frames.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    std::shared_ptr<ScriptedInputSource> script;
    std::shared_ptr<TactylInputService> service;
    std::unique_ptr<PlayerInputProvider> provider;
    std::shared_ptr<PlayerInputDto> record;
    std::vector<std::string> log;
};

TEST_F(PlayerInputProviderTest, InitialiseLeavesTheRecordAtRestAndKeepsOneRecord) {
    EXPECT_EQ(record->Move, Vector2(0));
    EXPECT_EQ(record->MoveRaw, Vector2(0));
    EXPECT_EQ(record->Look, Vector2(0));
    EXPECT_FALSE(record->Sprint);
    EXPECT_FALSE(record->Jump);
    EXPECT_EQ(provider->PlayerInput(), record);
    Frame();
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(PlayerInputProviderTest, AnActionTapYieldsPressHeldFreeReleaseInThatOrder) {
    script->Press(2, "MainAction");
    script->Release(4, "MainAction");
    Frame();
    EXPECT_TRUE(TakeLog().empty());
    Frame();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"MainAction down", "MainAction held"}));
    Frame();
    // The button is still down in frame 3, yet nothing is logged: the held state is announced when
    // it changes and not once per frame.
    EXPECT_TRUE(TakeLog().empty());
    Frame();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"MainAction free", "MainAction up"}));
}

TEST_F(PlayerInputProviderTest, EachActionButtonRaisesItsOwnKeyAndNoInputRaisesTheAimSlot) {
    // Each button is paired with the key it must raise, or with null where it must raise no action
    // at all.
    const std::pair<const char*, const char*> buttons[] = {{"MainAction", "MainAction"},
                                                           {"ActionOne", "ActionOne"},
                                                           {"ActionTwo", "ActionTwo"},
                                                           {"ActionThird", "ActionThird"},
                                                           {"Aim", nullptr},
                                                           {"Jump", nullptr},
                                                           {"Sprint", nullptr}};
    // Every button takes two frames, one for the press and one for the release, so the first uses
    // 1 and 2, the next 3 and 4.
    long long frame = 1;
    for (const auto& [button, key] : buttons) {
        script->Press(frame, button);
        script->Release(frame + 1, button);
        Frame();
        Frame();
        frame += 2;
        const auto events = TakeLog();
        if (key) {
            EXPECT_EQ(events, (std::vector<std::string>{std::string(key) + " down", std::string(key) + " held",
                                                        std::string(key) + " free", std::string(key) + " up"}))
                << button;
        }
        for (const auto& e : events) EXPECT_EQ(e.find("AimButton"), std::string::npos) << button;
    }
}

TEST_F(PlayerInputProviderTest, PushingTheStickFromRestRaisesMoveDownOncePerPush) {
    // The push starts in frame 2, and its growth in frame 3 on both axes is still the same push.
    // After the release in frame 5 the smoothed stick has until frame 12 to come back to rest,
    // which is what makes the next push count as new.
    script->SetAxis(2, "Horizontal", 0.5f);
    script->SetAxis(3, "Horizontal", 1.0f);
    script->SetAxis(3, "Vertical", 1.0f);
    script->SetAxis(5, "Horizontal", 0.0f);
    script->SetAxis(5, "Vertical", 0.0f);
    script->SetAxis(12, "Vertical", -1.0f);
    std::vector<int> moveFrames;
    // A second handler on the same event notes the frame number, which the text log does not
    // carry.
    record->OnMoveDown.Add([&] { moveFrames.push_back(static_cast<int>(Engine::Time::FrameCount())); });
    for (int i = 0; i < 13; ++i) Frame();
    EXPECT_EQ(moveFrames, (std::vector<int>{2, 12}));
    EXPECT_EQ(record->MoveRaw, record->Move) << "the raw pair carries the same values";
}

TEST_F(PlayerInputProviderTest, TheSmoothedStickReturnsToExactlyZeroOnRelease) {
    script->SetAxis(1, "Horizontal", 1.0f);
    script->SetAxis(1, "Vertical", -1.0f);
    script->SetAxis(4, "Horizontal", 0.0f);
    script->SetAxis(4, "Vertical", 0.0f);
    for (int i = 0; i < 3; ++i) Frame(0.1f);
    EXPECT_GT(record->Move.x, 0.0f);
    EXPECT_LT(record->Move.y, 0.0f);
    // Frame lengths that never add up to the gap exactly: the last step must land on 0, not near it.
    for (int i = 0; i < 6; ++i) Frame(0.07f);
    EXPECT_EQ(record->Move.x, 0.0f);
    EXPECT_EQ(record->Move.y, 0.0f);
    EXPECT_EQ(record->MoveRaw, Vector2(0));
}

TEST_F(PlayerInputProviderTest, LookFollowsTheMousePairAndSprintTheHeldButton) {
    script->SetAxis(1, "Mouse X", 3.0f);
    script->SetAxis(1, "Mouse Y", -2.0f);
    script->Press(1, "Sprint");
    // The mouse is back at 0 in frame 2 while Sprint stays down until frame 3, so the two values
    // are seen to change independently. Look must drop to 0 and not keep the last movement.
    script->SetAxis(2, "Mouse X", 0.0f);
    script->SetAxis(2, "Mouse Y", 0.0f);
    script->Release(3, "Sprint");
    Frame();
    EXPECT_EQ(record->Look, Vector2(3, -2));
    EXPECT_TRUE(record->Sprint);
    Frame();
    EXPECT_EQ(record->Look, Vector2(0));
    EXPECT_TRUE(record->Sprint);
    Frame();
    EXPECT_FALSE(record->Sprint);
    EXPECT_TRUE(TakeLog().empty()) << "sprint raises no event, not even OnSprintDown";
}

TEST_F(PlayerInputProviderTest, JumpIsSetForGoodAndEveryPressRaisesJumpDown) {
    script->Tap(1, "Jump");
    script->Tap(4, "Jump");
    script->Tap(6, "Aim");
    Frame();
    EXPECT_TRUE(record->Jump);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"jump"}));
    for (int i = 0; i < 6; ++i) Frame();
    // The button has long been let go and the flag is still set, so the flag cannot tell one jump
    // from the next. The event can, as it fires for both taps.
    EXPECT_TRUE(record->Jump);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"jump", "aim"}));
}

TEST_F(PlayerInputProviderTest, AfterDisposalTheRecordIsNoLongerWritten) {
    // The service goes on ticking in Frame(), so silence afterwards shows that the provider has
    // let go of it. The record itself stays valid through the shared pointer held here.
    provider->Dispose();
    script->Press(1, "MainAction");
    script->Press(1, "Jump");
    script->SetAxis(1, "Horizontal", 1);
    Frame();
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(record->Jump);
    EXPECT_EQ(record->Move, Vector2(0));
}

using PlayerInputEvent = EngineTest;

TEST_F(PlayerInputEvent, HandlersRunInOrderSurviveAThrowingOneAndCanBeRemoved) {
    InputEvent<int> event;
    std::vector<int> calls;
    event.Add([&](int v) { calls.push_back(v); });
    // This handler stands between two others, so the 20 in the result proves that its exception
    // does not stop the ones after it.
    const int id = event.Add([](int) { throw std::runtime_error("handler failed"); });
    event.Add([&](int v) { calls.push_back(v * 10); });
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 20}));
    // Add() returns the number by which a handler is removed again. Three were added, so two
    // remain.
    event.Remove(id);
    EXPECT_EQ(event.HandlerCount(), 2u);
}

} // namespace
