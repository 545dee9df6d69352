#pragma once
// Size of the drawable area in pixels. The window (or the headless renderer) sets it; cameras read it
// for their aspect ratio and screen-space conversions.

#include "engine/core/EngineContext.h"

namespace Engine {

class Screen {
public:
    /// The screen size of one engine context.
    struct Size {
        int width = 1280;
        int height = 720;
    };

    /// Drawable width in pixels.
    static int Width() { return S().width; }
    /// Drawable height in pixels.
    static int Height() { return S().height; }
    /// Width over height (1 when the height is 0).
    static float Aspect() {
        const Size& s = S();
        return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
    }
    /// Called by the window on creation and on every resize; values below 1 are taken as 1.
    static void SetSize(int width, int height) {
        S().width = width < 1 ? 1 : width;
        S().height = height < 1 ? 1 : height;
    }

private:
    static Size& S() { return EngineContext::Current().Get<Size>(); }
};

} // namespace Engine
