#pragma once
// The shop's view: the menu base plus the templates its tabs are built from and the holders they go
// under (one tab button and one content holder per tab), and the free-ticket button's template.
#include "Scripts/Ui/Sandbox/SelectMenu/SelectMenuMainView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Ui::Sandbox::ShopMenu {

class ShopMenuView final : public SelectMenu::SelectMenuMainView {
public:
    /// A NamedButtonWidget template: one per tab.
    const Engine::GameObject* SelectPanelButtonWidget() const { return _selectPanelButtonWidget.Get(); }
    Engine::Transform* SelectPanelButtonsHolder() const { return _selectPanelButtonsHolder.Get(); }
    /// A holder template: one per tab, holding the tab's content.
    const Engine::GameObject* PanelContentPrefab() const { return _panelContentPrefab.Get(); }
    Engine::Transform* ElementsContentHolder() const { return _elementsContentHolder.Get(); }
    /// A ShopButtonWidget template: the tickets tab's free-ticket button.
    const Engine::GameObject* FreeWidget() const { return _freeWidget.Get(); }

    static void Reflect(Engine::TypeBuilder<ShopMenuView>& b);

private:
    Engine::Handle<Engine::GameObject> _selectPanelButtonWidget;
    Engine::Handle<Engine::Transform> _selectPanelButtonsHolder;
    Engine::Handle<Engine::GameObject> _panelContentPrefab;
    Engine::Handle<Engine::Transform> _elementsContentHolder;
    Engine::Handle<Engine::GameObject> _freeWidget;
};

} // namespace Ui::Sandbox::ShopMenu
