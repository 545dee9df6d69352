#pragma once
// Scene-wide render values that belong to no object. The background colour is the main camera's.
#include "engine/core/Math.h"

namespace Engine::Render {

class RenderSettings {
public:
    /// Light every surface gets regardless of the directional light.
    static Color AmbientColor();
    static void SetAmbientColor(const Color& color);
    /// Back to the defaults (tests, scene changes).
    static void Reset();
};

} // namespace Engine::Render
