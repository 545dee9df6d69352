#pragma once
// Clips everything below its object to the object's rectangle, for drawing and for hit tests.
// A ScrollRect clips to its viewport on its own; this is for other clipped areas.
#include "engine/scene/Component.h"

namespace Engine::UI {

class RectMask final : public Component {};

} // namespace Engine::UI
