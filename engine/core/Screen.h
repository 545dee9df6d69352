#pragma once
// Size of the drawable area in pixels. The window (or the headless renderer) sets it; cameras read it
// for their aspect ratio and screen-space conversions.

namespace Engine {

class Screen {
public:
    /// Drawable width in pixels.
    static int Width() { return _width; }
    /// Drawable height in pixels.
    static int Height() { return _height; }
    /// Width over height (1 when the height is 0).
    static float Aspect() { return _height > 0 ? static_cast<float>(_width) / static_cast<float>(_height) : 1.0f; }
    /// Called by the window on creation and on every resize; values below 1 are taken as 1.
    static void SetSize(int width, int height) {
        _width = width < 1 ? 1 : width;
        _height = height < 1 ? 1 : height;
    }

private:
    static inline int _width = 1280;
    static inline int _height = 720;
};

} // namespace Engine
