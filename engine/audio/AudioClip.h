#pragma once
// A sound clip: decoded 16-bit PCM, mono or stereo, shared by everyone who plays it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Audio {

/// A named, immutable clip of interleaved 16-bit PCM samples. Mono clips are placed in space by
/// the audio system; stereo clips always play as they are.
class AudioClip {
public:
    /// Decodes the WAV file at `path` (any PCM or float format SDL reads) to 16-bit PCM; the clip is
    /// named after the file's stem. nullptr, with an error naming the path, when it cannot be read.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    /// A clip from samples already in memory (tones made in code, tests). Throws ArgumentException
    /// for a channel count other than 1 or 2, a sample rate of 0, or a sample count that is not a
    /// whole number of frames.
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int sampleRate,
                                             std::vector<std::int16_t> samples);

    const std::string& Name() const { return _name; }
    /// Duration in seconds.
    float Length() const;
    /// 1 (mono) or 2 (stereo).
    int Channels() const { return _channels; }
    /// Frames per second.
    int SampleRate() const { return _sampleRate; }
    /// Interleaved samples, Channels() per frame.
    const std::vector<std::int16_t>& Samples() const { return _samples; }
    std::size_t FrameCount() const { return _samples.size() / static_cast<std::size_t>(_channels); }

private:
    AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);

    std::string _name;
    int _channels;
    int _sampleRate;
    std::vector<std::int16_t> _samples;
};

} // namespace Engine::Audio
