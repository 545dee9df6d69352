/*
 * Plays clips directly on an object's bones, without a state machine. Instances add themselves to
 * a list held by the current engine context, and one shared hook in the animation phase updates
 * those that are active. Play, CrossFade and Stop merely set the current clip, its time and the
 * fade; the next Update moves the bones and sends events.
 */
#include "engine/anim/LegacyAnimation.h"

#include "engine/anim/BoneLookup.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Engine::Anim {

namespace {

struct RegistrySlot {
    std::vector<LegacyAnimation*> value;
};

std::vector<LegacyAnimation*>& Registry() { return EngineContext::Current().Get<RegistrySlot>().value; }

/// The id of the update hook; 0 or a removed id until it is (re)installed.
struct HookIdSlot {
    int value = 0;
};

int& HookId() { return EngineContext::Current().Get<HookIdSlot>().value; }

} // namespace

LegacyAnimation::LegacyAnimation() { Registry().push_back(this); }

// Copies the settings and named clips but not the playback state or cached bones, which belong to
// the other object's hierarchy. The default constructor does not run for a copy, so it must
// register itself.
LegacyAnimation::LegacyAnimation(const LegacyAnimation& other)
    : Component(other), Clip(other.Clip), Clips(other.Clips), PlayAutomatically(other.PlayAutomatically),
      Wrap(other.Wrap), _named(other._named) {
    Registry().push_back(this);
}

LegacyAnimation::~LegacyAnimation() { Unregister(); }

// The list holds raw pointers, so an instance has to leave it before it dies. Calling this again
// does nothing.
void LegacyAnimation::Unregister() {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void LegacyAnimation::EnsureHook() {
    PhaseHooks::EnsureAdded(
        HookId(), Schedule::At(FramePhase::Animation, Runner::LegacyAnimation), [] { UpdateAll(); }, "LegacyAnimation");
}

void LegacyAnimation::UpdateAll() {
    // Event receivers run inside Update and may create or destroy instances, which changes the
    // registry, so the loop walks a copy. The copy can then hold dead pointers, hence IsAlive
    // comes before any other use of one.
    const std::vector<LegacyAnimation*> snapshot = Registry();
    const float dt = Time::DeltaTime();
    for (LegacyAnimation* a : snapshot) {
        if (!IsAlive(a) || a->IsDestroyRequested() || !a->gameObject() || !a->IsActiveAndEnabled()) continue;
        try {
            a->Update(dt);
        } catch (const std::exception& e) {
            Log::Exception(e, "LegacyAnimation.Update");
        }
    }
}

void LegacyAnimation::OnEnable() {
    EnsureHook();
    // A clip that is still current after a disable carries on from its old time instead of
    // restarting.
    if (PlayAutomatically && Clip && !_current) Play();
}

// Names given to AddClip win over the clips' own short names. A null clip stored under a name ends
// the search there, hiding a listed clip of that name.
std::shared_ptr<AnimationClip> LegacyAnimation::FindClip(const std::string& name) const {
    if (auto it = _named.find(name); it != _named.end()) return it->second;
    for (const auto& c : Clips)
        if (c && c->ShortName() == name) return c;
    if (Clip && Clip->ShortName() == name) return Clip;
    return nullptr;
}

void LegacyAnimation::AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name) {
    _named[name] = std::move(clip);
}

bool LegacyAnimation::Play() {
    if (!Clip) return false;
    EnsureHook();
    _current = Clip;
    _time = 0;
    _fadingOut.reset();
    return true;
}

bool LegacyAnimation::Play(const std::string& name) {
    auto clip = FindClip(name);
    if (!clip) {
        Log::Warning("LegacyAnimation.Play: no clip named \"" + name + "\"");
        return false;
    }
    EnsureHook();
    _current = std::move(clip);
    _time = 0;
    _fadingOut.reset();
    return true;
}

// Fading to the clip already playing keeps its time and cancels any fade in progress. A new fade
// starts from the current clip alone; one still fading out is dropped.
bool LegacyAnimation::CrossFade(const std::string& name, float fadeLength) {
    auto clip = FindClip(name);
    if (!clip) {
        Log::Warning("LegacyAnimation.CrossFade: no clip named \"" + name + "\"");
        return false;
    }
    EnsureHook();
    // Requiring a positive length protects the division by _fadeLength in Update. The old time
    // must be saved before it is reset below.
    if (_current && _current != clip && fadeLength > 0) {
        _fadingOut = _current;
        _fadingTime = _time;
        _fadeLength = fadeLength;
        _fadeElapsed = 0;
    } else {
        _fadingOut.reset();
    }
    if (_current != clip) _time = 0;
    _current = std::move(clip);
    return true;
}

void LegacyAnimation::Stop() {
    _current.reset();
    _fadingOut.reset();
    _time = 0;
}

// A clip that is fading out no longer counts as playing. _current is tested first because an
// unknown name yields null, which would equal an empty _current.
bool LegacyAnimation::IsPlaying(const std::string& name) const { return _current && _current == FindClip(name); }

bool LegacyAnimation::Loops(const AnimationClip& clip) const {
    return Wrap == WrapMode::Loop || (Wrap == WrapMode::Default && clip.Loop);
}

void LegacyAnimation::Update(float deltaTime) {
    if (!_current) return;
    const std::shared_ptr<AnimationClip> clip = _current;
    const float before = _time;
    _time += deltaTime;
    const bool loops = Loops(*clip);
    std::vector<std::string> events;
    // A looping clip passes unwrapped times. Otherwise both ends are clamped: with length 1, a
    // step from 0.9 to 1.1 asks for 0.9 to 1.
    if (loops) clip->EventsBetween(before, _time, events);
    else clip->EventsBetween(std::min(before, clip->Length), std::min(_time, clip->Length), events);
    const float t = loops ? clip->LocalTime(_time) : std::min(_time, clip->Length);

    float fade = 1;
    if (_fadingOut) {
        _fadeElapsed += deltaTime;
        _fadingTime += deltaTime;
        // Share of the new clip: 0.1 s into a 0.4 s fade gives 0.25, a quarter of the way from the
        // old pose.
        fade = Math::Clamp01(_fadeElapsed / _fadeLength);
    }
    // Drives just the bones the new clip has curves for; a bone found only in the clip fading out
    // keeps its last pose.
    for (const auto& curve : clip->Bones) {
        Transform* bone = FindBone(curve.Bone);
        if (!bone) continue;
        BonePose pose = AnimationClip::Sample(curve, t);
        if (_fadingOut && fade < 1) {
            const float ft =
                Loops(*_fadingOut) ? _fadingOut->LocalTime(_fadingTime) : std::min(_fadingTime, _fadingOut->Length);
            for (const auto& old : _fadingOut->Bones)
                if (old.Bone == curve.Bone) {
                    BonePose was = AnimationClip::Sample(old, ft);
                    // Blending needs the channel in both clips; otherwise the new clip's value
                    // applies at full strength at once.
                    if (pose.Rotation && was.Rotation) pose.Rotation = glm::slerp(*was.Rotation, *pose.Rotation, fade);
                    if (pose.Position && was.Position) pose.Position = glm::mix(*was.Position, *pose.Position, fade);
                }
        }
        if (pose.Rotation) bone->SetLocalRotation(*pose.Rotation);
        if (pose.Position) bone->SetLocalPosition(*pose.Position);
    }
    if (_fadingOut && fade >= 1) _fadingOut.reset();
    // A clip played once stops at its end; one clamped forever holds the last frame and keeps playing.
    if (!loops && Wrap != WrapMode::ClampForever && _time >= clip->Length && _current == clip) Stop();

    // Events go out last, after the pose is written and a finished clip is stopped, so a receiver
    // that calls Play or CrossFade does not have its choice undone.
    if (events.empty() || !gameObject()) return;
    for (const auto& name : events)
        for (auto* receiver : gameObject()->GetComponents<IAnimationEventReceiver>()) {
            try {
                receiver->OnAnimationEvent(name);
            } catch (const std::exception& e) {
                Log::Exception(e, "OnAnimationEvent");
            }
        }
}

// Caches hits by name. An entry whose transform is gone is erased and searched for again; misses
// are not cached, so an absent bone costs a subtree search on each call.
Transform* LegacyAnimation::FindBone(const std::string& name) {
    auto it = _bones.find(name);
    if (it != _bones.end()) {
        if (Transform* t = it->second.Get()) return t;
        _bones.erase(it);
    }
    if (!gameObject()) return nullptr;
    Transform* found = FindBoneByName(GetTransform(), name);
    if (found) _bones[name] = found;
    return found;
}

// Names added through AddClip are not among these fields.
void LegacyAnimation::Reflect(TypeBuilder<LegacyAnimation>& b) {
    b.Field("clip", &LegacyAnimation::Clip)
        .Field("clips", &LegacyAnimation::Clips)
        .Field("playAutomatically", &LegacyAnimation::PlayAutomatically)
        .Field("wrapMode", &LegacyAnimation::Wrap);
}

} // namespace Engine::Anim
