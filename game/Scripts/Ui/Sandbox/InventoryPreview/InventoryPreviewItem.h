#pragma once
// One icon of the HUD's inventory strip: the icon of one held item, opaque while that item is selected
// and faded otherwise. A tap (a pointer click) raises OnClick.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"

#include <functional>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Core::Inventory::Items {
class ItemContext;
}

namespace Ui::Sandbox::InventoryPreview {

class InventoryPreviewItem final : public Engine::Component, public Engine::UI::IPointerClickHandler {
public:
    /// The icon's alpha while its item is not selected.
    static constexpr float TRANSPARENT_ALPHA = 0.2f;
    /// Seconds of the fade between the two alphas.
    static constexpr float FADE_TIME = 0.25f;

    /// Shows `item`'s strip icon, faded; the template's icon alpha becomes the selected alpha.
    void Init(Core::Inventory::Items::ItemContext& item);
    /// Fades the icon in to the selected alpha, from where it is.
    void Select();
    /// Fades the icon out to the unselected alpha, from where it is.
    void Deselect();

    /// The item shown; null once it is gone.
    Core::Inventory::Items::ItemContext* CurrentInvItem() const;
    Engine::UI::Image* IcoImg() const { return _icoImg.Get(); }
    float DefaultColorAlpha() const { return _defaultColorAlpha; }

    /// Told of every tap on the icon.
    std::function<void(InventoryPreviewItem&)> OnClick;

    void OnPointerClick(const Engine::UI::PointerEventData& e) override;
    /// A running fade stops where it is.
    void OnDisable() override;

    static void Reflect(Engine::TypeBuilder<InventoryPreviewItem>& b);

private:
    void FadeTo(float alpha);
    void SetAlpha(float alpha);

    Engine::Handle<Engine::UI::Image> _icoImg;
    Engine::Handle<Engine::UI::Image> _bgImg;
    float _defaultColorAlpha = 1;
    float _transparentColorAlpha = TRANSPARENT_ALPHA;
    Engine::Tween::TweenHandle _handle;
    Engine::Handle<Core::Inventory::Items::ItemContext> _currentInvItem;
};

} // namespace Ui::Sandbox::InventoryPreview
