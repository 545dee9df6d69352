/*
 * Turns accumulated play time into a frame index and hands the image a new sprite name only when
 * that index changes.
 */
#include "engine/ui/SpriteAnimator.h"

#include "engine/core/Time.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Image.h"

#include <cmath>

namespace Engine::UI {

Image* SpriteAnimator::Target() const {
    if (Image* image = _image.Get()) return image;
    return gameObject() ? GetComponent<Image>() : nullptr;
}

void SpriteAnimator::SetTarget(Image* image) { _image = image; }

// With no frames this leaves the animator stopped.
void SpriteAnimator::Play() {
    _playing = !_frames.empty();
    _time = 0;
    _index = 0;
    Apply();
}

void SpriteAnimator::Advance(float seconds) {
    if (!_playing || _frames.empty() || _framesPerSecond <= 0) return;
    _time += seconds;
    // The index comes from the total time, so a slow update skips frames instead of lagging. The
    // small addend absorbs rounding just below a frame boundary. At 8 frames per second, 0.75 s
    // gives 6; with four frames that loops to 2, or stops on 3.
    auto frame = static_cast<std::size_t>(std::floor(_time * _framesPerSecond + 1e-6));
    if (_loop) frame %= _frames.size();
    else if (frame >= _frames.size()) {
        frame = _frames.size() - 1;
        _playing = false;
    }
    if (frame == _index) return;
    _index = frame;
    Apply();
}

// Callers set _index within the list first: Play to 0, Advance to a wrapped or capped frame.
void SpriteAnimator::Apply() {
    if (_frames.empty()) return;
    if (Image* image = Target()) image->SetSprite(_frames[_index]);
}

void SpriteAnimator::OnEnable() {
    if (_playOnEnable) Play();
}

void SpriteAnimator::Update() { Advance(Time::UnscaledDeltaTime()); }

void SpriteAnimator::Reflect(TypeBuilder<SpriteAnimator>& b) {
    b.Field("Image", &SpriteAnimator::_image)
        .Field("Frames", &SpriteAnimator::_frames)
        .Field("FramesPerSecond", &SpriteAnimator::_framesPerSecond)
        .Field("Loop", &SpriteAnimator::_loop)
        .Field("PlayOnEnable", &SpriteAnimator::_playOnEnable);
}

} // namespace Engine::UI
