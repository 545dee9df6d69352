/*
 * Checks that a sound is refused while the same clip from the same source is still cooling down. A
 * queued play leaves a record with a key, the clip name followed by the source, and the time left.
 * Frame first advances the manual clock and then ticks the service, which lowers those times and
 * drops the records that have run out. RecordingAudio notes what really started, so a refusal can
 * be told from a play that made no sound.
 */
#include "Scripts/Core/Pause/PauseService.h"
#include "Scripts/Core/Services/AudioService.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Audio;
using Core::Services::AudioService;

namespace {

// Makes a mono clip of 2205 samples at 22050 Hz, which is 0.1 s of constant level.
std::shared_ptr<AudioClip> Clip(const std::string& name) {
    return AudioClip::Create(name, 1, 22050, std::vector<std::int16_t>(2205, 100));
}

/// A service on a manual clock whose plays are recorded; Frame runs one frame of `step` seconds.
class AudioServiceTest : public EngineTest {
protected:
    // The clock is shared by the whole process, so the steps made by Frame are undone before
    // another test runs.
    void TearDown() override { Time::Reset(nullptr); }

    // The clock has to move first, because the tick takes the length of the current frame off the
    // cooldowns.
    void Frame(float step = 0.05f) {
        Time::BeginFrame(step);
        _service.Tick();
    }
    bool Play(const std::shared_ptr<AudioClip>& clip, const std::string& source, float cooldown) {
        SoundHandle handle;
        return _service.TryPlayQueueSound(clip, source, cooldown, handle);
    }

    AudioService _service;
    RecordingAudio _audio;
    std::shared_ptr<AudioClip> _hit = Clip("hit_body");
    std::shared_ptr<AudioClip> _step = Clip("footstep");
};

} // namespace

TEST_F(AudioServiceTest, SecondPlayOfTheSameClipAndSourceInAFrameIsRefused) {
    SoundHandle first, second;
    EXPECT_TRUE(_service.TryPlayQueueSound(_hit, "17", 0.5f, first));
    EXPECT_FALSE(_service.TryPlayQueueSound(_hit, "17", 0.5f, second));
    // A refused play leaves the caller with an empty handle, not with that of the sound already
    // playing.
    EXPECT_TRUE(second.IsEmpty());
    ASSERT_EQ(_audio.Records().size(), 1u);
    EXPECT_EQ(_audio.Records()[0].ClipName, "hit_body");
    EXPECT_EQ(_audio.Records()[0].Handle, first) << "the caller gets the handle of the sound that plays";
    // A volume set through the caller's handle shows in the recorded one, so both refer to the
    // same sound.
    first.SetVolume(0.3f);
    EXPECT_FLOAT_EQ(_audio.Records()[0].Handle.Volume(), 0.3f);
}

TEST_F(AudioServiceTest, KeyIsClipNameAndSource) {
    EXPECT_TRUE(Play(_hit, "1", 1));
    EXPECT_TRUE(Play(_hit, "2", 1)) << "another source is another sound";
    EXPECT_TRUE(Play(_step, "1", 1)) << "another clip from the same source is another sound";
    EXPECT_FALSE(Play(_step, "1", 1));
    EXPECT_EQ(_audio.Count("hit_body"), 2);
    EXPECT_EQ(_audio.Count("footstep"), 1);
    EXPECT_TRUE(_service.IsBlocked("hit_body1"));
    EXPECT_TRUE(_service.IsBlocked("footstep1"));
}

TEST_F(AudioServiceTest, CooldownOfZeroOrLessBlocksOnlyUntilTheNextTick) {
    struct Case {
        float cooldown;
        float step;
    };
    // The last case has a step of 0: no time passes at all, yet the tick must still free the key,
    // since nothing is left of its cooldown.
    const Case cases[] = {{0, 0.05f}, {-1, 0.05f}, {0, 0}};
    for (const auto& c : cases) {
        // Each case gets a source of its own, so a block from one cannot affect the next.
        const std::string source = std::to_string(c.cooldown) + "/" + std::to_string(c.step);
        EXPECT_TRUE(Play(_hit, source, c.cooldown));
        EXPECT_FALSE(Play(_hit, source, c.cooldown)) << source << ": blocked within the frame";
        Frame(c.step);
        EXPECT_TRUE(Play(_hit, source, c.cooldown)) << source << ": free after one tick";
        Frame(c.step);
    }
}

TEST_F(AudioServiceTest, CooldownOfTwoStepsEndsAtTheSecondTick) {
    EXPECT_TRUE(Play(_hit, "a", 0.1f));
    Frame(0.05f);
    EXPECT_FALSE(Play(_hit, "a", 0.1f)) << "0.05 s of cooldown left";
    // The refused play neither added a record nor restarted the cooldown: 0.1 - 0.05 leaves 0.05.
    ASSERT_EQ(_service.CurrentSounds().size(), 1u);
    EXPECT_FLOAT_EQ(_service.CurrentSounds()[0].Time, 0.05f);
    Frame(0.05f);
    EXPECT_TRUE(_service.CurrentSounds().empty());
    EXPECT_TRUE(Play(_hit, "a", 0.1f));
    EXPECT_EQ(_audio.Count("hit_body"), 2);
}

TEST_F(AudioServiceTest, ExpiredRecordsLeaveAndTheRestKeepTheirOrder) {
    Play(_hit, "short1", 0.05f);
    Play(_hit, "long1", 0.3f);
    Play(_hit, "short2", 0.02f);
    Play(_hit, "long2", 0.2f);
    // After this step the times left are 0, 0.25, -0.03 and 0.15. The first and third records go,
    // and the other two close up without changing places.
    Frame(0.05f);
    ASSERT_EQ(_service.CurrentSounds().size(), 2u);
    EXPECT_EQ(_service.CurrentSounds()[0].Key, "hit_bodylong1");
    EXPECT_EQ(_service.CurrentSounds()[1].Key, "hit_bodylong2");
    EXPECT_FALSE(_service.IsBlocked("hit_bodyshort1"));
    EXPECT_FALSE(_service.IsBlocked("hit_bodyshort2"));
    EXPECT_TRUE(_service.IsBlocked("hit_bodylong1"));
}

TEST_F(AudioServiceTest, PausedGameTimeKeepsKeysBlocked) {
    Core::Pause::PauseService pause;
    EXPECT_TRUE(Play(_hit, "a", 0.1f));
    pause.SetPause({.IsAdv = true});
    // Ten frames are 0.5 s, five times the cooldown, so the key would be free if the pause did not
    // stop game time.
    for (int i = 0; i < 10; ++i) Frame(0.05f);
    EXPECT_FALSE(Play(_hit, "a", 0.1f));
    pause.SetPause({.IsAdv = false});
    // The whole 0.1 s is still to run after the pause, hence two frames.
    Frame(0.05f);
    Frame(0.05f);
    EXPECT_TRUE(Play(_hit, "a", 0.1f));
}

TEST_F(AudioServiceTest, PlayNonQueuePlaysEveryCallWithoutBookkeeping) {
    EXPECT_FALSE(_service.PlayNonQueue(_step).IsEmpty());
    EXPECT_FALSE(_service.PlayNonQueue(_step).IsEmpty());
    EXPECT_EQ(_audio.Count("footstep"), 2);
    EXPECT_TRUE(_service.CurrentSounds().empty());
    EXPECT_TRUE(Play(_step, "", 1)) << "a non-queued play blocks nothing";
}

TEST_F(AudioServiceTest, MissingClipIsRefusedWithAnError) {
    LogCapture log;
    SoundHandle handle;
    EXPECT_FALSE(_service.TryPlayQueueSound(nullptr, "3", 1, handle));
    EXPECT_TRUE(handle.IsEmpty());
    EXPECT_TRUE(_service.CurrentSounds().empty());
    EXPECT_TRUE(_service.PlayNonQueue(nullptr).IsEmpty());
    // One error for each of the two calls, queued and not queued.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("missing clip", LogLevel::Error));
    EXPECT_TRUE(_audio.Records().empty());
}
