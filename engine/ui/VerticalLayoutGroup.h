#pragma once
// Children one below the other from top to bottom.
#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void ArrangeChildren(Vector2 size) override { ArrangeAlongAxis(size, false); }
    static void Reflect(TypeBuilder<VerticalLayoutGroup>& b);
};

} // namespace Engine::UI
