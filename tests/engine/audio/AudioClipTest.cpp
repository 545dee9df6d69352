/*
 * Builds WAV files byte by byte in a scratch folder and checks what comes back when they are
 * loaded as clips, directly by path or by name through the registry. PutLe writes the
 * little-endian fields, Le16 packs sample data and WavBytes puts a header in front; the fixture's
 * Write stores the result and returns the path to load. The registry fixture points CONTENT_DIR at
 * the same scratch folder, so the base SetUp has to run first. The last test reads the shipped
 * effects instead of generated files.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <unistd.h>

using namespace Engine;
using namespace Engine::Audio;
namespace fs = std::filesystem;

namespace {

void PutLe(std::string& out, std::uint32_t value, int bytes) {
    // The lowest byte goes first: 22050 is 0x5622, so with 4 bytes it becomes 22 56 00 00.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

/// A PCM WAV file image with the given format around `data`.
std::string WavBytes(int channels, int bits, int rate, const std::string& data) {
    std::string out = "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file, so it is the other 36 header bytes
    // plus the data: 8 data bytes give 44 here and a file of 52 bytes.
    PutLe(out, 36 + static_cast<std::uint32_t>(data.size()), 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);
    PutLe(out, static_cast<std::uint32_t>(channels), 2);
    PutLe(out, static_cast<std::uint32_t>(rate), 4);
    PutLe(out, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    PutLe(out, static_cast<std::uint32_t>(channels * bits / 8), 2);
    PutLe(out, static_cast<std::uint32_t>(bits), 2);
    out += "data";
    PutLe(out, static_cast<std::uint32_t>(data.size()), 4);
    return out + data;
}

std::string Le16(std::initializer_list<int> values) {
    std::string out;
    // A negative sample keeps its two's complement pattern: -1 becomes 0xFFFF and is written as FF
    // FF.
    for (int v : values) PutLe(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)), 2);
    return out;
}

/// A scratch folder per test, removed afterwards.
class AudioClipFiles : public EngineTest {
protected:
    void SetUp() override {
        // The process id and the test name keep the folders apart when several test processes run
        // at the same time.
        _dir = fs::temp_directory_path() / ("audio_clip_test_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    std::string Write(const std::string& relative, const std::string& bytes) {
        const fs::path path = _dir / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    fs::path _dir;
};

} // namespace

TEST_F(AudioClipFiles, LoadsPcmFormatsAsSixteenBitSamples) {
    struct Case {
        const char* file;
        int channels, bits, rate;
        std::string data;
        std::vector<std::int16_t> expected;
    };
    // The 8-bit data passes its length of 3, since a plain C string would end at the zero byte.
    // Its expected values are (byte - 128) * 256: 0xFF gives 127 * 256 = 32512 and 0x00 gives
    // -32768.
    const Case cases[] = {
        {"mono16.wav", 1, 16, 22050, Le16({0, 1000, -32768, 32767}), {0, 1000, -32768, 32767}},
        {"stereo16.wav", 2, 16, 44100, Le16({1, -1, 2, -2}), {1, -1, 2, -2}},
        // 8-bit WAV is unsigned around 128 and widens to the full 16-bit range.
        {"mono8.wav", 1, 8, 11025, std::string("\x80\xff\x00", 3), {0, 32512, -32768}},
    };
    for (const auto& c : cases) {
        auto clip = AudioClip::Load(Write(c.file, WavBytes(c.channels, c.bits, c.rate, c.data)));
        ASSERT_NE(clip, nullptr) << c.file;
        EXPECT_EQ(clip->Name(), fs::path(c.file).stem().string());
        EXPECT_EQ(clip->Channels(), c.channels) << c.file;
        EXPECT_EQ(clip->SampleRate(), c.rate) << c.file;
        ASSERT_EQ(clip->Samples().size(), c.expected.size()) << c.file;
        for (std::size_t i = 0; i < c.expected.size(); ++i) // the 8-bit widening may round by one step
            EXPECT_NEAR(clip->Samples()[i], c.expected[i], 1) << c.file << " sample " << i;
        // Length counts frames, not samples: the 4 samples of stereo16.wav are 2 frames, so it
        // lasts 2 / 44100 seconds.
        EXPECT_FLOAT_EQ(clip->Length(), static_cast<float>(c.expected.size() / c.channels) / c.rate) << c.file;
    }
}

TEST_F(AudioClipFiles, UnreadableFileGivesNullAndAnErrorNamingThePath) {
    const std::string missing = (_dir / "nowhere.wav").string();
    const std::string garbage = Write("garbage.wav", "this is not a wave file at all, just text");
    // Twenty bytes end right after the size field of the fmt chunk, so the file starts like a WAV
    // but holds no format and no samples.
    const std::string truncated = Write("truncated.wav", WavBytes(1, 16, 22050, Le16({1, 2, 3})).substr(0, 20));
    for (const auto& path : {missing, garbage, truncated}) {
        // A new capture per path keeps an error logged for one file from satisfying the check for
        // the next.
        LogCapture log;
        EXPECT_EQ(AudioClip::Load(path), nullptr) << path;
        EXPECT_TRUE(log.Contains(path, LogLevel::Error)) << path;
    }
}

using AudioClipTest = EngineTest;

TEST_F(AudioClipTest, CreateRejectsMalformedSampleData) {
    EXPECT_THROW(AudioClip::Create("c", 3, 22050, {0, 0, 0}), ArgumentException);
    EXPECT_THROW(AudioClip::Create("c", 1, 0, {0}), ArgumentException);
    // Three samples cannot fill whole stereo frames, so the count has to be a multiple of the
    // channels.
    EXPECT_THROW(AudioClip::Create("c", 2, 22050, {0, 0, 0}), ArgumentException);
    auto clip = AudioClip::Create("tone", 2, 1000, std::vector<std::int16_t>(500, 0));
    // 500 samples in 2 channels are 250 frames, and at 1000 frames per second they last 0.25 s.
    EXPECT_EQ(clip->FrameCount(), 250u);
    EXPECT_FLOAT_EQ(clip->Length(), 0.25f);
}

/// Points the registry at a scratch content root for the test.
class AudioClipRegistry : public AudioClipFiles {
protected:
    void SetUp() override {
        AudioClipFiles::SetUp();
        // The value is copied into a string because setenv may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv("CONTENT_DIR")) _oldContent = old;
        ::setenv("CONTENT_DIR", _dir.c_str(), 1);
    }
    void TearDown() override {
        // An empty optional means the variable was not set before, so it is removed again instead
        // of being left as an empty string.
        if (_oldContent) ::setenv("CONTENT_DIR", _oldContent->c_str(), 1);
        else ::unsetenv("CONTENT_DIR");
        AudioClipFiles::TearDown();
    }

    std::optional<std::string> _oldContent;
};

TEST_F(AudioClipRegistry, LoadsEachNameOnceFromTheSoundsFolder) {
    Write("sounds/beep.wav", WavBytes(1, 16, 22050, Le16({5, 6})));
    auto first = AudioClips::Get("beep");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "beep");
    // With the file gone, only a remembered clip can satisfy the second lookup.
    fs::remove(_dir / "sounds" / "beep.wav");
    EXPECT_EQ(AudioClips::Get("beep"), first) << "a second lookup must not read the file again";
}

TEST_F(AudioClipRegistry, MissingClipLogsOnceAndGivesNull) {
    LogCapture log;
    EXPECT_EQ(AudioClips::Get("absent"), nullptr);
    // The failed lookup is remembered too: asking again gives null without a second error.
    EXPECT_EQ(AudioClips::Get("absent"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(AudioClips::PathOf("absent"), LogLevel::Error));
}

using ShippedSounds = EngineTest;

TEST_F(ShippedSounds, EveryEffectLoadsAsASmallMonoClip) {
    const char* env = std::getenv("CONTENT_DIR");
    // An empty CONTENT_DIR counts as unset; the fallback climbs three folders from this source
    // file to the content folder.
    const fs::path content = env && *env ? fs::path(env) : fs::path(__FILE__).parent_path() / "../../../content";
    for (const char* name : {"footstep", "hit_body", "hit_prop", "break_wood", "explosion", "click"}) {
        const fs::path path = content / "sounds" / (std::string(name) + ".wav");
        auto clip = AudioClip::Load(path.string());
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_EQ(clip->Channels(), 1) << name;
        EXPECT_EQ(clip->SampleRate(), 22050) << name;
        EXPECT_GT(clip->Length(), 0.01f) << name;
        EXPECT_LT(fs::file_size(path), 30u * 1024u) << name;
    }
}
