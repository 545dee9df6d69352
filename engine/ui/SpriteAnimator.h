#pragma once
// Cycles an image through a list of sprite names at a fixed rate, in unscaled time (so it also runs
// while the game is paused). Plays while its object is active; by default it restarts from the first
// frame each time it is enabled.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <string>
#include <vector>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Engine::UI {

class Image;

class SpriteAnimator final : public Component {
public:
    /// The image animated (the object's own image when unset).
    Image* Target() const;
    void SetTarget(Image* image);
    const std::vector<std::string>& Frames() const { return _frames; }
    void SetFrames(std::vector<std::string> frames) { _frames = std::move(frames); }
    float FramesPerSecond() const { return _framesPerSecond; }
    void SetFramesPerSecond(float fps) { _framesPerSecond = fps; }
    /// Whether the animation starts over after its last frame (otherwise it stops there).
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    /// Starts from the first frame.
    void Play();
    void Stop() { _playing = false; }
    bool IsPlaying() const { return _playing; }
    /// Index of the frame shown.
    std::size_t FrameIndex() const { return _index; }
    /// Advances by `seconds` (Update calls this with the unscaled frame time).
    void Advance(float seconds);

    void OnEnable() override;
    void Update() override;

    static void Reflect(TypeBuilder<SpriteAnimator>& b);

private:
    void Apply();

    Handle<Image> _image;
    std::vector<std::string> _frames;
    float _framesPerSecond = 8;
    bool _loop = true;
    bool _playOnEnable = true;

    bool _playing = false;
    double _time = 0;
    std::size_t _index = 0;
};

} // namespace Engine::UI
