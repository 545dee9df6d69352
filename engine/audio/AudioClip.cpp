/*
 * Builds clips either from samples in memory or from a WAV file. Load lets SDL decode the file,
 * converts the bytes to 16-bit samples and passes them to Create, which checks the layout before
 * constructing. Load reports file problems by logging and returning nullptr, while Create throws
 * on bad arguments.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>

namespace Engine::Audio {
namespace {

/// Releases a buffer SDL_LoadWAV allocated.
struct WavBuffer {
    // Stays null until SDL_LoadWAV fills it, so the destructor has nothing to free after a failed
    // load.
    Uint8* data = nullptr;
    Uint32 length = 0;
    ~WavBuffer() {
        if (data) SDL_FreeWAV(data);
    }
};

/// Converts decoded WAV data to interleaved 16-bit samples of the same channels and rate.
bool ConvertToS16(const SDL_AudioSpec& wavFormat, const WavBuffer& wav, std::vector<std::int16_t>& out,
                  std::string& error) {
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS,
                                        wavFormat.channels, wavFormat.freq);
    // SDL returns a negative value when it cannot convert, 0 when the data already has the target
    // format, and 1 when a conversion is needed.
    if (built < 0) {
        error = SDL_GetError();
        return false;
    }
    // SDL converts in place and may need len_mult times the input size along the way: 1000 bytes
    // with a len_mult of 2 take a 2000-byte buffer.
    std::vector<Uint8> work(static_cast<std::size_t>(wav.length) *
                            static_cast<std::size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
    if (!work.empty()) std::memcpy(work.data(), wav.data, wav.length);
    if (built == 1) {
        cvt.buf = work.data();
        cvt.len = static_cast<int>(wav.length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            error = SDL_GetError();
            return false;
        }
        // len_cvt is the size of the converted data, which can be smaller than the work buffer.
        work.resize(static_cast<std::size_t>(cvt.len_cvt));
    } else {
        work.resize(wav.length);
    }
    const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(wavFormat.channels);
    // Drops a trailing partial frame, which Create would reject. A stereo frame has 4 bytes, so
    // 1003 bytes become 1000, or 500 samples.
    work.resize(work.size() - work.size() % frameBytes);
    out.resize(work.size() / sizeof(std::int16_t));
    if (!out.empty()) std::memcpy(out.data(), work.data(), work.size());
    return true;
}

} // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples)
    : _name(std::move(name)), _channels(channels), _sampleRate(sampleRate), _samples(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int sampleRate,
                                             std::vector<std::int16_t> samples) {
    // These checks also keep FrameCount and Length from dividing by zero.
    if (channels != 1 && channels != 2) throw ArgumentException("A clip has 1 or 2 channels.", "channels");
    if (sampleRate <= 0) throw ArgumentException("The sample rate must be positive.", "sampleRate");
    if (samples.size() % static_cast<std::size_t>(channels) != 0)
        throw ArgumentException("The samples are not a whole number of frames.", "samples");
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, sampleRate, std::move(samples)));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    SDL_AudioSpec wavFormat;
    WavBuffer wav;
    if (!SDL_LoadWAV(path.c_str(), &wavFormat, &wav.data, &wav.length)) {
        Log::Error(fmt::format("AudioClip: cannot load '{}': {}", path, SDL_GetError()));
        return nullptr;
    }
    // Checked ahead of the conversion so that an unsupported file ends in a log line and nullptr,
    // not in an exception from Create.
    if (wavFormat.channels != 1 && wavFormat.channels != 2) {
        Log::Error(
            fmt::format("AudioClip: cannot load '{}': {} channels (only mono or stereo)", path, wavFormat.channels));
        return nullptr;
    }
    std::vector<std::int16_t> samples;
    std::string error;
    if (!ConvertToS16(wavFormat, wav, samples, error)) {
        Log::Error(fmt::format("AudioClip: cannot load '{}': {}", path, error));
        return nullptr;
    }
    return Create(std::filesystem::path(path).stem().string(), wavFormat.channels, wavFormat.freq, std::move(samples));
}

float AudioClip::Length() const { return static_cast<float>(static_cast<double>(FrameCount()) / _sampleRate); }

} // namespace Engine::Audio
