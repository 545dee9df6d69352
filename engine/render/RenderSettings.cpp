#include "engine/render/RenderSettings.h"

namespace Engine::Render {
namespace {

constexpr Color DEFAULT_AMBIENT{0.36f, 0.39f, 0.45f, 1};

Color& Ambient() {
    static Color ambient = DEFAULT_AMBIENT;
    return ambient;
}

} // namespace

Color RenderSettings::AmbientColor() { return Ambient(); }
void RenderSettings::SetAmbientColor(const Color& color) { Ambient() = color; }
void RenderSettings::Reset() { Ambient() = DEFAULT_AMBIENT; }

} // namespace Engine::Render
