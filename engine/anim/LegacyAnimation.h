#pragma once
// A plain clip player (first-person items): plays one named clip at a time, optionally cross-fading
// from the previous one, without a state machine.
#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine::Anim {

/// What a clip does at its end: the clip's own loop flag (Default), stop (Once), repeat (Loop), or hold
/// the last frame while still playing (ClampForever).
enum class WrapMode { Default, Once, Loop, ClampForever };

} // namespace Engine::Anim

template <>
struct Engine::EnumNames<Engine::Anim::WrapMode> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Engine::Anim::WrapMode>> Values() {
        using W = Engine::Anim::WrapMode;
        return {{"Default", W::Default}, {"Once", W::Once}, {"Loop", W::Loop}, {"ClampForever", W::ClampForever}};
    }
};

namespace Engine::Anim {

class LegacyAnimation : public Component {
public:
    /// Played by Play() and on enable when PlayAutomatically.
    std::shared_ptr<AnimationClip> Clip;
    /// The clips Play(name) can pick, by short name.
    std::vector<std::shared_ptr<AnimationClip>> Clips;
    bool PlayAutomatically = true;
    WrapMode Wrap = WrapMode::Default;

    static void Reflect(TypeBuilder<LegacyAnimation>& b);

    LegacyAnimation();
    LegacyAnimation(const LegacyAnimation& other);
    LegacyAnimation& operator=(const LegacyAnimation&) = delete;
    ~LegacyAnimation() override;

    void OnEnable() override;

    /// Plays the default clip from its start; false without one.
    bool Play();
    /// Plays the named clip from its start, cutting the one playing; false when no clip has that name.
    bool Play(const std::string& name);
    /// Starts the named clip and fades the playing one out over `fadeLength` seconds.
    bool CrossFade(const std::string& name, float fadeLength = 0.3f);
    void Stop();
    bool IsPlaying() const { return _current != nullptr; }
    bool IsPlaying(const std::string& name) const;
    /// Adds a clip under `name` (replacing one of that name).
    void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name);
    /// Seconds into the playing clip (0 when stopped).
    float Time() const { return _time; }

    using Component::Update;
    /// Advances the playing clip by `deltaTime` and writes its pose.
    void Update(float deltaTime);
    /// Steps every enabled player on an active object, in creation order.
    static void UpdateAll();
    static void EnsureHook();

private:
    std::shared_ptr<AnimationClip> FindClip(const std::string& name) const;
    bool Loops(const AnimationClip& clip) const;
    Transform* FindBone(const std::string& name);
    void Unregister();

    std::unordered_map<std::string, std::shared_ptr<AnimationClip>> _named;
    std::shared_ptr<AnimationClip> _current;
    float _time = 0;
    std::shared_ptr<AnimationClip> _fadingOut;
    float _fadingTime = 0;
    float _fadeLength = 0;
    float _fadeElapsed = 0;
    std::unordered_map<std::string, Handle<Transform>> _bones;
};

} // namespace Engine::Anim
