/*
 * Plays generated tones through the audio system and checks voices, handles, pausing and shutdown,
 * first on the null output device of OpenAL Soft, then without a device, and last through
 * recorders. Tone makes the clips, and the two run helpers step the render hooks between short
 * sleeps, because finished sounds give up their voices there and the null device needs real time
 * to pass. The system's state is static and can outlast a test body, so tests that change the
 * pause state or the listener pose put them back.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/FramePhase.h"
#include "engine/core/Log.h"
#include "engine/core/PhaseHooks.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

using namespace Engine;
using namespace Engine::Audio;

namespace {

// Makes a mono sawtooth with a period of 50 samples, 441 Hz at this rate, running from -5000 to
// 4800. The sample count is cut to a whole number: 0.03 s gives 661 samples.
std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds) {
    const int rate = 22050;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
    // The subtraction is unsigned and wraps below zero; the cast to 16 bits brings the negative
    // value back, so i = 0 yields -5000.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>((i % 50) * 200 - 5000);
    return AudioClip::Create(name, 1, rate, std::move(samples));
}

/// Runs the frame's render hooks (where the audio update sits) until `done` holds, for at most
/// a few seconds of real time; the null device plays in real time.
bool RunFramesUntil(const std::function<bool()>& done) {
    // 600 rounds of at least 5 ms give a limit of about 3 s or more. The hooks run before the
    // check, so a sound that has just finished is already released when done looks.
    for (int i = 0; i < 600; ++i) {
        PhaseHooks::Run(FramePhase::Render);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

/// Lets real time pass with the render hooks running, so an unpaused short clip would end.
void RunFramesFor(int milliseconds) {
    // A sleep lasts at least as long as asked, so 150 ms means 30 rounds and no less than that
    // time; a remainder below 5 ms is dropped.
    for (int i = 0; i < milliseconds / 5; ++i) {
        PhaseHooks::Run(FramePhase::Render);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

/// An audio system on the null output device, shut down afterwards.
class AudioOnNullDevice : public EngineTest {
protected:
    // The variable has to be set before the first device opens, hence once ahead of the whole
    // suite. The final 0 keeps a driver already chosen in the environment.
    static void SetUpTestSuite() { ::setenv("ALSOFT_DRIVERS", "null", 0); }
    void SetUp() override {
        // Pausing is a static setting, so it is cleared before the device opens as well as in
        // TearDown; a paused listener would keep the blip from ever ending.
        AudioSystem::SetListenerPaused(false);
        ASSERT_TRUE(AudioSystem::Initialize()) << "the null output device should open";
    }
    void TearDown() override { AudioSystem::SetListenerPaused(false); }

    // The blip is short enough to finish inside a wait, while the long clip outlasts the waits
    // here, so it stops only when a test or the system stops it.
    std::shared_ptr<AudioClip> _blip = Tone("blip", 0.03f);
    std::shared_ptr<AudioClip> _long = Tone("long", 5.0f);
};

} // namespace

TEST_F(AudioOnNullDevice, FinishedOneShotFreesItsVoiceAtTheRenderPhase) {
    auto handle = AudioSystem::PlayOneShot(_blip, Vector3(1, 2, 3), 0.5f, 1);
    ASSERT_FALSE(handle.IsEmpty());
    EXPECT_TRUE(handle.IsPlaying());
    EXPECT_EQ(AudioSystem::ActiveVoiceCount(), 1);
    ASSERT_TRUE(RunFramesUntil([&] { return !handle.IsPlaying(); })) << "the clip never finished";
    EXPECT_EQ(AudioSystem::ActiveVoiceCount(), 0);
}

TEST_F(AudioOnNullDevice, StopFreesAtOnceAndAStaleHandleCannotReachTheNextSound) {
    auto first = AudioSystem::PlayOneShot(_long);
    first.Stop();
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_EQ(AudioSystem::ActiveVoiceCount(), 0);

    // The new sound may get the voice that the first one gave up, so the handles must differ even
    // if the voice is the same.
    auto second = AudioSystem::PlayOneShot(_long, std::nullopt, 0.8f);
    ASSERT_NE(first, second);
    // Calls through the old handle must do nothing: the second sound keeps playing at its own
    // volume of 0.8.
    first.SetVolume(0.1f);
    first.Stop();
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_FLOAT_EQ(second.Volume(), 0.8f);
}

TEST_F(AudioOnNullDevice, HandleSettingsAreClampedAndReadBack) {
    // The pose is set first because a sound without a position takes the listener's position when
    // it starts.
    AudioSystem::SetListenerPose(Vector3(4, 0, 0), Math::Identity());
    auto atListener = AudioSystem::PlayOneShot(_long);
    EXPECT_EQ(atListener.Position(), Vector3(4, 0, 0)) << "no position means the listener's";
    EXPECT_FLOAT_EQ(atListener.SpatialBlend(), 0);

    atListener.SetVolume(-2);
    atListener.SetSpatialBlend(1.5f);
    atListener.SetPosition(Vector3(0, 1, 9));
    EXPECT_FLOAT_EQ(atListener.Volume(), 0);
    EXPECT_FLOAT_EQ(atListener.SpatialBlend(), 1);
    EXPECT_EQ(atListener.Position(), Vector3(0, 1, 9));

    EXPECT_EQ(atListener.Rolloff(), RolloffMode::Logarithmic);
    EXPECT_FLOAT_EQ(atListener.MinDistance(), AudioSystem::DEFAULT_MIN_DISTANCE);
    EXPECT_FLOAT_EQ(atListener.MaxDistance(), AudioSystem::DEFAULT_MAX_DISTANCE);
    atListener.SetRolloff(RolloffMode::Linear, 0.5f, 5);
    EXPECT_EQ(atListener.Rolloff(), RolloffMode::Linear);
    EXPECT_FLOAT_EQ(atListener.MinDistance(), 0.5f);
    EXPECT_FLOAT_EQ(atListener.MaxDistance(), 5);
    // Both distances are out of range: the minimum is raised above 0 and the maximum of -3 is then
    // raised to that minimum.
    atListener.SetRolloff(RolloffMode::Linear, -1, -3);
    EXPECT_GT(atListener.MinDistance(), 0) << "the minimum stays above 0";
    EXPECT_FLOAT_EQ(atListener.MaxDistance(), atListener.MinDistance()) << "the maximum is at least the minimum";
    auto next = AudioSystem::PlayOneShot(_long);
    EXPECT_EQ(next.Rolloff(), RolloffMode::Logarithmic) << "a new sound starts with the defaults";
    // The listener pose is shared by all sounds, so it goes back to the origin for later tests.
    AudioSystem::SetListenerPose(Vector3(0), Math::Identity());
}

TEST_F(AudioOnNullDevice, FullPoolStopsTheOldestOneShotButKeepsLoops) {
    auto loop = AudioSystem::PlayLoop(_long);
    std::vector<SoundHandle> shots;
    // Counting from 1 leaves room for the loop, so one loop and SOURCE_POOL_SIZE - 1 shots fill
    // the pool exactly. They use the long clip so that none ends by itself and frees a voice.
    for (int i = 1; i < AudioSystem::SOURCE_POOL_SIZE; ++i) shots.push_back(AudioSystem::PlayOneShot(_long));
    ASSERT_EQ(AudioSystem::ActiveVoiceCount(), AudioSystem::SOURCE_POOL_SIZE);

    auto extra = AudioSystem::PlayOneShot(_blip);
    // A second extra sound shows that the eviction goes on in order of age: shots[0] goes first,
    // then shots[1], and shots[2] stays.
    auto another = AudioSystem::PlayOneShot(_blip);
    EXPECT_TRUE(extra.IsPlaying());
    EXPECT_TRUE(another.IsPlaying());
    EXPECT_TRUE(loop.IsPlaying()) << "the loop is older but is not a one-shot";
    EXPECT_FALSE(shots[0].IsPlaying());
    EXPECT_FALSE(shots[1].IsPlaying());
    EXPECT_TRUE(shots[2].IsPlaying());
    EXPECT_EQ(AudioSystem::ActiveVoiceCount(), AudioSystem::SOURCE_POOL_SIZE);
}

TEST_F(AudioOnNullDevice, LoopRunsUntilStopped) {
    auto loop = AudioSystem::PlayLoop(_blip);
    EXPECT_TRUE(loop.IsLooping());
    // 100 ms is more than three times the length of the 0.03 s clip, so it has to have wrapped
    // around.
    RunFramesFor(100);
    EXPECT_TRUE(loop.IsPlaying()) << "a loop outlasts its clip";
    loop.Stop();
    EXPECT_EQ(AudioSystem::ActiveVoiceCount(), 0);
}

TEST_F(AudioOnNullDevice, ListenerPauseHoldsPlayingAndNewSoundsUntilResumed) {
    auto before = AudioSystem::PlayOneShot(_blip);
    AudioSystem::SetListenerPaused(true);
    EXPECT_TRUE(AudioSystem::IsListenerPaused());
    auto during = AudioSystem::PlayOneShot(_blip);
    // Five times the clip's length passes with the hooks running, so either sound would be over if
    // the pause did not hold it.
    RunFramesFor(150);
    EXPECT_TRUE(before.IsPlaying()) << "a paused sound must not run out";
    EXPECT_TRUE(during.IsPlaying()) << "a sound started while paused waits";

    AudioSystem::SetListenerPaused(false);
    EXPECT_FALSE(AudioSystem::IsListenerPaused());
    EXPECT_TRUE(RunFramesUntil([&] { return !before.IsPlaying() && !during.IsPlaying(); }));
}

TEST_F(AudioOnNullDevice, ShutdownEndsEverySoundAndRemovesTheHook) {
    // The count is taken after SetUp has initialised the system, so it includes the audio hook and
    // drops by exactly one on shutdown.
    const auto hooks = PhaseHooks::Count(FramePhase::Render);
    auto loop = AudioSystem::PlayLoop(_long);
    AudioSystem::Shutdown();
    EXPECT_FALSE(loop.IsPlaying());
    EXPECT_FALSE(AudioSystem::IsInitialized());
    EXPECT_EQ(PhaseHooks::Count(FramePhase::Render), hooks - 1);
}

TEST_F(AudioOnNullDevice, NullClipLogsAndGivesAnEmptyHandle) {
    LogCapture log;
    auto handle = AudioSystem::PlayOneShot(nullptr);
    EXPECT_TRUE(handle.IsEmpty());
    EXPECT_FALSE(handle.IsPlaying());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

using AudioWithoutDevice = EngineTest;

TEST_F(AudioWithoutDevice, RunsSilentAfterOneWarningAndStillHandsOutHandles) {
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    LogCapture log;
    // Opening fails, yet the system counts as initialised: it runs in a silent mode where handles
    // and settings keep working.
    EXPECT_FALSE(AudioSystem::Initialize("no such output device"));
    EXPECT_TRUE(AudioSystem::IsInitialized());
    EXPECT_FALSE(AudioSystem::HasDevice());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);

    auto clip = Tone("quiet", 1.0f);
    auto shot = AudioSystem::PlayOneShot(clip, Vector3(1, 0, 0), 0.7f, 1);
    auto loop = AudioSystem::PlayLoop(clip);
    AudioSystem::SetListenerPaused(true);
    AudioSystem::SetListenerPaused(false);
    EXPECT_FALSE(shot.IsEmpty());
    EXPECT_TRUE(shot.IsPlaying());
    EXPECT_FLOAT_EQ(shot.Volume(), 0.7f);

    // With no device there is nothing to play to the end, so one update finishes the one-shot even
    // though its clip lasts 1 s; the loop stays until it is stopped.
    PhaseHooks::Run(FramePhase::Render);
    EXPECT_FALSE(shot.IsPlaying()) << "a silent one-shot ends at the next update";
    EXPECT_TRUE(loop.IsPlaying());
    loop.Stop();
    EXPECT_EQ(AudioSystem::ActiveVoiceCount(), 0);
    // Playing, pausing and updating without a device must not add to the one warning from
    // Initialize.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    AudioSystem::Shutdown();
}

using RecordingAudioTest = EngineTest;

TEST_F(RecordingAudioTest, CapturesEveryPlayAndRestoresTheOuterRecorder) {
    auto clip = Tone("rec", 0.5f);
    RecordingAudio outer;
    {
        RecordingAudio inner;
        AudioSystem::PlayOneShot(clip, Vector3(1, 2, 3), 0.25f, 0.5f);
        AudioSystem::PlayLoop(clip);
        ASSERT_EQ(inner.Records().size(), 2u);
        const PlayRecord& shot = inner.Records()[0];
        EXPECT_EQ(shot.ClipName, "rec");
        EXPECT_EQ(shot.Position, Vector3(1, 2, 3));
        EXPECT_FLOAT_EQ(shot.Volume, 0.25f);
        EXPECT_FLOAT_EQ(shot.SpatialBlend, 0.5f);
        EXPECT_FALSE(shot.Loop);
        // A play without a position is recorded as having none, rather than with the listener's
        // position filled in.
        EXPECT_FALSE(inner.Records()[1].Position.has_value());
        EXPECT_TRUE(inner.Records()[1].Loop);
        inner.Records()[1].Handle.Stop();
    }
    AudioSystem::PlayOneShot(clip);
    // Two plays inside the block and one after it make three, so the inner recorder passes plays
    // on while it is active.
    EXPECT_EQ(outer.Count("rec"), 3) << "the outer recorder sees plays during and after the inner one";
    AudioSystem::Update();
}
