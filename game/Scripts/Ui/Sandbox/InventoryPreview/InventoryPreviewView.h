#pragma once
// The HUD's inventory strip view: the icon template and the holder the icons are laid out in.
#include "Scripts/Ui/Sandbox/InventoryPreview/InventoryPreviewItem.h"

#include "Plugins/WirraUi/UiView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace Ui::Sandbox::InventoryPreview {

class InventoryPreviewView final : public WirraUi::UiView {
public:
    /// The icon template; null when the content gives none.
    InventoryPreviewItem* Prefab() const { return _prefab.Get(); }
    /// The parent of the icons.
    Engine::GameObject* Holder() const { return _holder.Get(); }

    static void Reflect(Engine::TypeBuilder<InventoryPreviewView>& b);

private:
    Engine::Handle<InventoryPreviewItem> _prefab;
    Engine::Handle<Engine::GameObject> _holder;
};

} // namespace Ui::Sandbox::InventoryPreview
