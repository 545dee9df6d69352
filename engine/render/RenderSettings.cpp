/*
 * Reads and writes the ambient colour through a slot fetched from the current EngineContext on
 * each call, so the value belongs to the context current at that moment.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/EngineContext.h"

namespace Engine::Render {
namespace {

constexpr Color DEFAULT_AMBIENT{0.36f, 0.39f, 0.45f, 1};

struct AmbientSlot {
    Color value = DEFAULT_AMBIENT;
};

Color& Ambient() { return EngineContext::Current().Get<AmbientSlot>().value; }

} // namespace

Color RenderSettings::AmbientColor() { return Ambient(); }
void RenderSettings::SetAmbientColor(const Color& color) { Ambient() = color; }
void RenderSettings::Reset() { Ambient() = DEFAULT_AMBIENT; }

} // namespace Engine::Render
