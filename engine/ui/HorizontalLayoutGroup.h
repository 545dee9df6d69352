#pragma once
// Children side by side from left to right.
#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void ArrangeChildren(Vector2 size) override { ArrangeAlongAxis(size, true); }
    static void Reflect(TypeBuilder<HorizontalLayoutGroup>& b);
};

} // namespace Engine::UI
