/*
 * Plays clips through a fixed pool of voices, each tied to an OpenAL source when one could be
 * made. Play takes a voice, fills it in, starts its source and returns a handle made of slot and
 * generation; the Handle functions look the voice up again and do nothing, or return a default,
 * once it has been reused or released. Update, hooked into the Render phase by Initialize, frees
 * finished one-shots and then the buffers of clips that are gone. The state lives in the current
 * EngineContext, and without a device the same bookkeeping runs silently.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/PhaseHooks.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <unordered_map>

namespace Engine::Audio {
namespace {

/// One slot of the pool: an OpenAL source (0 when silent) and the sound it holds.
struct Voice {
    ALuint source = 0;
    // Raised each time Play takes the slot, so handles to its earlier sounds stop matching.
    std::uint32_t generation = 0;
    // Tells whether the slot is taken, independent of `source`: a silent voice is active too.
    bool active = false;
    bool loop = false;
    /// Paused by the listener's pause, or started while it held; continued when it lifts.
    bool heldByPause = false;
    /// Keeps the clip, and so its buffer, alive while the source plays it.
    std::shared_ptr<AudioClip> clip;
    /// Start order, to find the oldest one-shot.
    std::uint64_t serial = 0;
    float volume = 1;
    float blend = 0;
    Vector3 position{0};
    RolloffMode rolloff = RolloffMode::Logarithmic;
    float minDistance = AudioSystem::DEFAULT_MIN_DISTANCE;
    float maxDistance = AudioSystem::DEFAULT_MAX_DISTANCE;
};

/// The OpenAL buffer made for a clip; the weak pointer tells when the clip is gone.
struct BufferEntry {
    std::weak_ptr<AudioClip> clip;
    ALuint buffer = 0;
};

struct State {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool initialized = false;
    // 0 while no Update hook is registered.
    int hookId = 0;
    std::array<Voice, AudioSystem::SOURCE_POOL_SIZE> voices;
    // Keyed by raw address, which a later clip can reuse, so BufferFor also compares the weak
    // pointer.
    std::unordered_map<const AudioClip*, BufferEntry> buffers;
    std::uint64_t nextSerial = 1;
    Vector3 listenerPosition{0};
    Quaternion listenerRotation = Math::Identity();
    bool paused = false;
    AudioSystem::Recorder recorder;
    /// Whether each source may pick its own distance model (an OpenAL Soft extension).
    bool perSourceModel = false;

    // Sources, buffers and the device go with the context.
    void Teardown() { AudioSystem::Shutdown(); }
};

State& S() { return EngineContext::Current().Get<State>(); }

// A handle id keeps slot + 1 in its low 8 bits and the generation above them.
constexpr std::uint64_t SLOT_BITS = 8;
/// Least minimum distance of a roll-off (OpenAL needs it above 0).
constexpr float MIN_ROLLOFF_DISTANCE = 0.01f;
constexpr std::uint64_t SLOT_MASK = (1u << SLOT_BITS) - 1;
// The largest slot + 1 has to fit in the mask, or it would spill into the generation bits.
static_assert(AudioSystem::SOURCE_POOL_SIZE < static_cast<int>(SLOT_MASK));

// Slot 3 with generation 2 gives (2 << 8) | 4 = 516. Adding 1 to the slot keeps each id different
// from 0, which Find treats as no sound.
std::uint64_t MakeId(std::size_t slot, std::uint32_t generation) {
    return (static_cast<std::uint64_t>(generation) << SLOT_BITS) | (slot + 1);
}

Voice* Find(std::uint64_t id) {
    if (id == 0) return nullptr;
    // For id 516 the low bits are 4, so the slot is 3. Low bits of 0 wrap round to a huge index,
    // which the bounds check rejects.
    const std::size_t slot = static_cast<std::size_t>(id & SLOT_MASK) - 1;
    auto& voices = S().voices;
    if (slot >= voices.size()) return nullptr;
    Voice& v = voices[slot];
    // Both tests are needed: Release leaves the generation unchanged, and a reused slot is active
    // again under a new one.
    return v.active && v.generation == static_cast<std::uint32_t>(id >> SLOT_BITS) ? &v : nullptr;
}

/// Our frame is left-handed with +Z forward; OpenAL's is right-handed with -Z forward.
std::array<ALfloat, 3> ToAl(const Vector3& v) { return {v.x, v.y, -v.z}; }

void ApplyListener() {
    auto& s = S();
    // The pose stays in the state, and OpenDevice applies it once a context exists.
    if (!s.context) return;
    const auto pos = ToAl(s.listenerPosition);
    const auto at = ToAl(s.listenerRotation * Math::Forward);
    const auto up = ToAl(s.listenerRotation * Math::Up);
    // OpenAL expects the forward vector first, then the up vector.
    const ALfloat orientation[6] = {at[0], at[1], at[2], up[0], up[1], up[2]};
    alListenerfv(AL_POSITION, pos.data());
    alListenerfv(AL_ORIENTATION, orientation);
}

/// Places the source for its blend: at the listener (relative, origin) for 0, on the line from the
/// listener to its position otherwise.
void ApplyPlacement(const Voice& v) {
    if (!v.source) return;
    if (v.blend <= 0) {
        // At distance 0 the clamped models use the reference distance instead, so the sound plays
        // without fading.
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(v.source, AL_POSITION, 0, 0, 0);
        return;
    }
    const Vector3& l = S().listenerPosition;
    // With the listener at x = 0, a sound at x = 10 and a blend of 0.5, the source sits at x = 5
    // and fades as if it were that near.
    const auto p = ToAl(l + (v.position - l) * v.blend);
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcefv(v.source, AL_POSITION, p.data());
}

/// The source's fading with distance. Without per-source models every source fades by the
/// context's inverse-distance model; a linear sound then only gets its distances.
void ApplyRolloff(const Voice& v) {
    if (!v.source) return;
    // Up to the reference distance the sound has full gain. The inverse model stops fading at the
    // maximum distance, while the linear one reaches silence there.
    alSourcef(v.source, AL_REFERENCE_DISTANCE, v.minDistance);
    alSourcef(v.source, AL_MAX_DISTANCE, v.maxDistance);
    if (S().perSourceModel)
        alSourcei(v.source, AL_DISTANCE_MODEL,
                  v.rolloff == RolloffMode::Linear ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
}

// Frees the voice but keeps its source and generation for the next sound. The source is stopped
// first because OpenAL refuses to change the buffer of a playing one, and detached because an
// attached buffer cannot be deleted.
void Release(Voice& v) {
    if (v.source) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
    }
    v.clip.reset();
    v.active = false;
    v.heldByPause = false;
}

/// The clip's OpenAL buffer, made on first use; 0 when it cannot be made (logged once per clip).
ALuint BufferFor(const std::shared_ptr<AudioClip>& clip) {
    auto& buffers = S().buffers;
    if (auto it = buffers.find(clip.get()); it != buffers.end()) {
        if (it->second.clip.lock() == clip) return it->second.buffer;
        // A new clip at the address of one that is gone.
        if (it->second.buffer) alDeleteBuffers(1, &it->second.buffer);
        buffers.erase(it);
    }
    // Clears any earlier error, so the check below sees only what alGenBuffers did.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() == AL_NO_ERROR) {
        const auto& samples = clip->Samples();
        alBufferData(buffer, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip->SampleRate());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            buffer = 0;
        }
    } else {
        buffer = 0;
    }
    if (!buffer) Log::Error(fmt::format("AudioSystem: cannot make a buffer for clip '{}'", clip->Name()));
    // A failed buffer is stored as 0 as well, which prevents another attempt and another log line
    // while the clip lives.
    buffers.emplace(clip.get(), BufferEntry{clip, buffer});
    return buffer;
}

// An active voice holds its clip, so an expired clip has no voice left using its buffer.
void DropBuffersOfGoneClips() {
    auto& buffers = S().buffers;
    for (auto it = buffers.begin(); it != buffers.end();) {
        if (it->second.clip.expired()) {
            if (it->second.buffer) alDeleteBuffers(1, &it->second.buffer);
            it = buffers.erase(it);
        } else {
            ++it;
        }
    }
}

/// A free voice, else the oldest one-shot, else (every voice looping) the oldest loop.
Voice& TakeVoice() {
    auto& voices = S().voices;
    for (auto& v : voices)
        if (!v.active) return v;
    // The lowest serial marks the earliest start: among one-shots 7, 4 and 9, the one with 4 gives
    // way.
    Voice* oldest = nullptr;
    for (auto& v : voices)
        if (!v.loop && (!oldest || v.serial < oldest->serial)) oldest = &v;
    if (!oldest) {
        Log::Warning("AudioSystem: every voice holds a loop; the oldest loop is stopped");
        oldest = &*std::min_element(voices.begin(), voices.end(),
                                    [](const Voice& a, const Voice& b) { return a.serial < b.serial; });
    }
    // Stops the old sound and clears its clip and pause flag; Play then raises the generation,
    // which ends the old handle.
    Release(*oldest);
    return *oldest;
}

// Sets up the whole source before playing, so the sound does not start with the previous sound's
// gain, place or looping. A held voice is prepared but not started; SetListenerPaused starts it
// when the pause lifts.
void StartVoice(Voice& v) {
    if (!v.source) return;
    const ALuint buffer = BufferFor(v.clip);
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(v.source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    alSourcef(v.source, AL_GAIN, v.volume);
    ApplyPlacement(v);
    ApplyRolloff(v);
    if (!v.heldByPause) alSourcePlay(v.source);
}

// Undoes OpenDevice in reverse: sources before the buffers they may use, both while the context is
// still current, then the context, then the device. The null checks let it also clean up after a
// partly failed open.
void CloseDevice() {
    auto& s = S();
    for (auto& v : s.voices) {
        Release(v);
        if (v.source) alDeleteSources(1, &v.source);
        v.source = 0;
    }
    for (auto& [clip, entry] : s.buffers)
        if (entry.buffer) alDeleteBuffers(1, &entry.buffer);
    s.buffers.clear();
    if (s.context) {
        // A context must not be current when it is destroyed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(s.context);
        s.context = nullptr;
    }
    if (s.device) {
        alcCloseDevice(s.device);
        s.device = nullptr;
    }
}

/// Opens the device and context and gives each voice a source; false (all undone) on failure.
bool OpenDevice(const std::string& deviceName) {
    auto& s = S();
    // A null name asks OpenAL for the default device.
    s.device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!s.device) return false;
    s.context = alcCreateContext(s.device, nullptr);
    if (!s.context || !alcMakeContextCurrent(s.context)) {
        CloseDevice();
        return false;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    s.perSourceModel = alIsExtensionPresent("AL_EXT_source_distance_model") == AL_TRUE;
    if (s.perSourceModel) alEnable(AL_SOURCE_DISTANCE_MODEL);
    // Clears errors left by the setup above, so they are not blamed on the first source.
    alGetError();
    int made = 0;
    for (auto& v : s.voices) {
        alGenSources(1, &v.source);
        if (alGetError() != AL_NO_ERROR) {
            // The voice stays in the pool without a source: it can be taken and tracked, but makes
            // no sound.
            v.source = 0;
            continue;
        }
        ++made;
    }
    if (made < AudioSystem::SOURCE_POOL_SIZE)
        Log::Warning(fmt::format("AudioSystem: only {} of {} sources could be made; the rest play silent", made,
                                 AudioSystem::SOURCE_POOL_SIZE));
    ApplyListener();
    return true;
}

} // namespace

bool AudioSystem::Initialize(const std::string& deviceName) {
    auto& s = S();
    // Starting again closes the old device and removes the old hook, so Update is not registered
    // twice.
    if (s.initialized) Shutdown();
    // Sounds played before initialization hold voices without sources; they are dropped so the
    // pool starts empty.
    for (auto& v : s.voices) Release(v);
    if (!OpenDevice(deviceName))
        Log::Warning(fmt::format("AudioSystem: cannot open the audio device '{}'; running without sound",
                                 deviceName.empty() ? "default" : deviceName));
    s.hookId = PhaseHooks::Add(
        Schedule::At(FramePhase::Render, Runner::Audio), [] { AudioSystem::Update(); }, "AudioSystem");
    s.initialized = true;
    // False means running silent, not uninitialized: the hook is in place and IsInitialized
    // returns true either way.
    return s.device != nullptr;
}

// Can be called repeatedly or before Initialize, since each step checks for or tolerates empty
// state. The listener pose, pause flag and recorder are kept for a later Initialize.
void AudioSystem::Shutdown() {
    auto& s = S();
    if (s.hookId) PhaseHooks::Remove(s.hookId);
    s.hookId = 0;
    for (auto& v : s.voices) Release(v);
    CloseDevice();
    s.initialized = false;
}

bool AudioSystem::IsInitialized() { return S().initialized; }

bool AudioSystem::HasDevice() { return S().device != nullptr; }

SoundHandle AudioSystem::PlayOneShot(const std::shared_ptr<AudioClip>& clip, std::optional<Vector3> position,
                                     float volume, float spatialBlend) {
    return Play(clip, position, volume, spatialBlend, false);
}

SoundHandle AudioSystem::PlayLoop(const std::shared_ptr<AudioClip>& clip, std::optional<Vector3> position, float volume,
                                  float spatialBlend) {
    return Play(clip, position, volume, spatialBlend, true);
}

SoundHandle AudioSystem::Play(const std::shared_ptr<AudioClip>& clip, std::optional<Vector3> position, float volume,
                              float spatialBlend, bool loop) {
    if (!clip) {
        Log::Error("AudioSystem: play of a missing clip");
        return {};
    }
    auto& s = S();
    Voice& v = TakeVoice();
    // Skips 0 when the counter wraps: 4294967295 is followed by 1.
    if (++v.generation == 0) v.generation = 1;
    v.active = true;
    v.loop = loop;
    // A sound started during a pause waits for the pause to lift.
    v.heldByPause = s.paused;
    v.clip = clip;
    v.serial = s.nextSerial++;
    // Negative volumes become 0; there is no upper limit here.
    v.volume = std::max(0.0f, volume);
    v.blend = Math::Clamp01(spatialBlend);
    // Without a position the sound takes the listener's place at this moment and does not follow
    // later moves, though a blend of 0 still keeps it at the listener.
    v.position = position.value_or(s.listenerPosition);
    v.rolloff = RolloffMode::Logarithmic;
    v.minDistance = DEFAULT_MIN_DISTANCE;
    v.maxDistance = DEFAULT_MAX_DISTANCE;
    StartVoice(v);
    // The slot number is the voice's offset within the array.
    const SoundHandle handle(MakeId(static_cast<std::size_t>(&v - s.voices.data()), v.generation));
    if (s.recorder) {
        try {
            // The recorder gets the clamped volume and blend but the position as passed, so it can
            // tell an omitted position from a given one. It runs after the voice is set up, and a
            // std::exception from it is logged without losing the handle.
            s.recorder(PlayRecord{clip->Name(), position, v.volume, v.blend, loop, handle});
        } catch (const std::exception& e) {
            Log::Exception(e, "AudioSystem recorder");
        }
    }
    return handle;
}

void AudioSystem::SetListenerPose(const Vector3& position, const Quaternion& rotation) {
    auto& s = S();
    s.listenerPosition = position;
    s.listenerRotation = rotation;
    ApplyListener();
    // Only partial blends depend on the listener: a blend of 0 is relative to it already, and a
    // blend of 1 works out to the sound's own position.
    for (auto& v : s.voices)
        if (v.active && v.blend > 0 && v.blend < 1) ApplyPlacement(v);
}

Vector3 AudioSystem::ListenerPosition() { return S().listenerPosition; }

void AudioSystem::SetListenerPaused(bool paused) {
    auto& s = S();
    // A repeated call changes nothing, so pauses do not nest: one call with false lifts them.
    if (paused == s.paused) return;
    s.paused = paused;
    for (auto& v : s.voices) {
        if (!v.active) continue;
        if (paused) {
            // A voice without a source counts as playing, so it is held as well.
            ALint state = AL_PLAYING;
            if (v.source) alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            // A one-shot that has ended but is not yet released by Update is left unmarked;
            // otherwise lifting the pause would play it again.
            if (state != AL_PLAYING) continue;
            if (v.source) alSourcePause(v.source);
            v.heldByPause = true;
        } else if (v.heldByPause) {
            v.heldByPause = false;
            // Continues a paused source from where it stopped, and starts one that was set up
            // during the pause from the beginning.
            if (v.source) alSourcePlay(v.source);
        }
    }
}

bool AudioSystem::IsListenerPaused() { return S().paused; }

void AudioSystem::Update() {
    auto& s = S();
    for (auto& v : s.voices) {
        // Loops are not ended here; they last until stopped, replaced by TakeVoice or shut down.
        if (!v.active || v.loop) continue;
        // A source held by the pause is paused or not yet started, never stopped.
        ALint state = v.heldByPause ? AL_PAUSED : AL_STOPPED;
        if (v.source) alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) Release(v);
    }
    // Runs after the releases above, which may have dropped the last reference to a clip.
    if (s.context) DropBuffersOfGoneClips();
}

// Counts silent and paused voices too, and finished one-shots until the next Update releases them.
int AudioSystem::ActiveVoiceCount() {
    const auto& voices = S().voices;
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.active; }));
}

// Returns the previous recorder so that a caller can put it back later; an empty one turns
// recording off.
AudioSystem::Recorder AudioSystem::SetRecorder(Recorder recorder) {
    auto previous = std::move(S().recorder);
    S().recorder = std::move(recorder);
    return previous;
}

// Stays true while the sound is paused, and after a one-shot ends until Update releases it.
bool AudioSystem::HandleIsPlaying(std::uint64_t id) { return Find(id) != nullptr; }

void AudioSystem::HandleStop(std::uint64_t id) {
    if (Voice* v = Find(id)) Release(*v);
}

void AudioSystem::HandleSetVolume(std::uint64_t id, float volume) {
    Voice* v = Find(id);
    if (!v) return;
    // Stored even without a source, so HandleVolume returns the value set, after clamping.
    v->volume = std::max(0.0f, volume);
    if (v->source) alSourcef(v->source, AL_GAIN, v->volume);
}

void AudioSystem::HandleSetSpatialBlend(std::uint64_t id, float blend) {
    Voice* v = Find(id);
    if (!v) return;
    v->blend = Math::Clamp01(blend);
    // Switches the source between listener-relative and world placement when the blend reaches or
    // leaves 0.
    ApplyPlacement(*v);
}

void AudioSystem::HandleSetPosition(std::uint64_t id, const Vector3& position) {
    Voice* v = Find(id);
    if (!v) return;
    v->position = position;
    ApplyPlacement(*v);
}

// A stale handle reads as 0, the same as a muted sound; HandleIsPlaying tells the two apart.
float AudioSystem::HandleVolume(std::uint64_t id) {
    const Voice* v = Find(id);
    return v ? v->volume : 0.0f;
}

float AudioSystem::HandleSpatialBlend(std::uint64_t id) {
    const Voice* v = Find(id);
    return v ? v->blend : 0.0f;
}

Vector3 AudioSystem::HandlePosition(std::uint64_t id) {
    const Voice* v = Find(id);
    return v ? v->position : Vector3(0);
}

bool AudioSystem::HandleIsLooping(std::uint64_t id) {
    const Voice* v = Find(id);
    return v && v->loop;
}

void AudioSystem::HandleSetRolloff(std::uint64_t id, RolloffMode mode, float minDistance, float maxDistance) {
    Voice* v = Find(id);
    if (!v) return;
    v->rolloff = mode;
    v->minDistance = std::max(minDistance, MIN_ROLLOFF_DISTANCE);
    // Uses the minimum already clamped on the line above, so the range is never inverted: 0 and 0
    // become 0.01 and 0.01, and 5 and 2 become 5 and 5.
    v->maxDistance = std::max(maxDistance, v->minDistance);
    ApplyRolloff(*v);
}

RolloffMode AudioSystem::HandleRolloff(std::uint64_t id) {
    const Voice* v = Find(id);
    return v ? v->rolloff : RolloffMode::Logarithmic;
}

// Returns the clamped distance, so 0 can only mean a stale handle.
float AudioSystem::HandleMinDistance(std::uint64_t id) {
    const Voice* v = Find(id);
    return v ? v->minDistance : 0.0f;
}

float AudioSystem::HandleMaxDistance(std::uint64_t id) {
    const Voice* v = Find(id);
    return v ? v->maxDistance : 0.0f;
}

} // namespace Engine::Audio
