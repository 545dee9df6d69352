/*
 * Shows one item's sprite and fades its alpha between two levels. Init takes the image's own alpha
 * as the selected level and drops to the faded one; Select and Deselect then go through FadeTo,
 * which replaces a running fade. A click is only passed on to OnClick, so the highlight changes
 * when the owner calls Select or Deselect.
 */
#include "Scripts/Ui/Sandbox/InventoryPreview/InventoryPreviewItem.h"

#include "Scripts/Core/Inventory/Items/ItemContext.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tweens.h"

namespace Ui::Sandbox::InventoryPreview {

void InventoryPreviewItem::Init(Core::Inventory::Items::ItemContext& item) {
    _currentInvItem = &item;
    _transparentColorAlpha = TRANSPARENT_ALPHA;
    if (Engine::UI::Image* icon = _icoImg.Get()) {
        icon->SetSprite(item.InvIco);
        // Read before SetAlpha lowers it; in the other order 0.2 would be stored as the selected
        // alpha and Select would change nothing.
        _defaultColorAlpha = icon->GetColor().a;
    }
    SetAlpha(_transparentColorAlpha);
}

Core::Inventory::Items::ItemContext* InventoryPreviewItem::CurrentInvItem() const { return _currentInvItem.Get(); }

void InventoryPreviewItem::Select() { FadeTo(_defaultColorAlpha); }

void InventoryPreviewItem::Deselect() { FadeTo(_transparentColorAlpha); }

void InventoryPreviewItem::SetAlpha(float alpha) {
    if (Engine::UI::Image* icon = _icoImg.Get()) {
        Engine::Color c = icon->GetColor();
        c.a = alpha;
        icon->SetColor(c);
    }
}

void InventoryPreviewItem::FadeTo(float alpha) {
    // Two fades must not write the same alpha. The new one starts from the alpha the old one
    // reached.
    _handle.Kill();
    _handle = {};
    Engine::UI::Image* icon = _icoImg.Get();
    if (!icon) return;
    // With no tween system running, the alpha jumps straight to its target, so the highlight is
    // still right.
    if (!Engine::Tween::Tweens::IsInitialized()) {
        SetAlpha(alpha);
        return;
    }
    Engine::Handle<Engine::UI::Image> image(icon);
    _handle = Engine::Tween::Tweens::ToAlpha([image] { return image ? image->GetColor() : Engine::Color{}; },
                                             [image](Engine::Color c) {
                                                 if (image) image->SetColor(c);
                                             },
                                             alpha, FADE_TIME)
                  .SetLink(DestroyToken());
}

void InventoryPreviewItem::OnPointerClick(const Engine::UI::PointerEventData&) {
    if (OnClick) OnClick(*this);
}

void InventoryPreviewItem::OnDisable() {
    _handle.Kill();
    _handle = {};
}

void InventoryPreviewItem::Reflect(Engine::TypeBuilder<InventoryPreviewItem>& b) {
    b.Field("_icoImg", &InventoryPreviewItem::_icoImg).Field("_bgImg", &InventoryPreviewItem::_bgImg);
}

} // namespace Ui::Sandbox::InventoryPreview
