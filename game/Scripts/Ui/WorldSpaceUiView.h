#pragma once
// The HUD view the screen markers live in: a rect over the whole canvas, shown and hidden with the
// HUD window, drawn over the HUD's other views. WorldSpaceUIService makes its marker pools under it.
#include "Scripts/Ui/WorldSpaceUIService.h"

#include "Plugins/WirraUi/UiView.h"

#include "engine/di/Implements.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Ui {

class WorldSpaceUiView final : public WirraUi::UiView, public Engine::Di::Implements<IWorldSpaceUiHolder> {
public:
    /// The view's own rect.
    Engine::UI::RectTransform* MarkersParent() const override;

    static void Reflect(Engine::TypeBuilder<WorldSpaceUiView>& b);
};

} // namespace Ui
