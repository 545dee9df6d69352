#pragma once
// The spawn menu's view: the menu base plus the templates it is built from and the holders they go
// under (one tab button and one tab content per page, one category button and one element holder
// per category, one element widget per element).
#include "Scripts/Ui/Sandbox/SelectMenu/SelectMenuMainView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <string>

namespace Engine {
class ILoadContext;
}

namespace Ui::Sandbox::SpawnMenu {

class SpawnMenuView final : public SelectMenu::SelectMenuMainView {
public:
    /// A NamedButtonWidget template: one per tab.
    const Engine::GameObject* SelectPanelButtonWidget() const { return _selectPanelButtonWidget.Get(); }
    Engine::Transform* SelectPanelButtonsHolder() const { return _selectPanelButtonsHolder.Get(); }
    /// A PanelContent template: one per tab.
    const Engine::GameObject* PanelContentPrefab() const { return _panelContentPrefab.Get(); }
    Engine::Transform* ElementsContentHolder() const { return _elementsContentHolder.Get(); }
    /// A NamedButtonWidget template: one per category.
    const Engine::GameObject* CategoriesButtonWidget() const { return _categoriesButtonWidget.Get(); }
    /// A holder template: one per category, holding its elements.
    const Engine::GameObject* ElementsForCategory() const { return _elementsForCategory.Get(); }
    /// An OutlineButtonWidget template: one per element.
    const Engine::GameObject* SelectItemWidget() const { return _selectItemWidget.Get(); }

    /// Seconds of a tab or category button's fade when it is selected or deselected.
    float ButtonFadeDuration() const { return _buttonFadeDuration; }
    /// The background alpha of a deselected tab or category button.
    float DeselectedAlpha() const { return _deselectedAlpha; }

    static void Reflect(Engine::TypeBuilder<SpawnMenuView>& b);
    /// Reports, at `field` of the asset that names the view's template, a missing template or holder,
    /// a template without the component it must carry and fade values out of range. Run on a loaded
    /// template (its references resolved).
    static void Check(const SpawnMenuView& view, Engine::ILoadContext& ctx, const std::string& field);

private:
    Engine::Handle<Engine::GameObject> _selectPanelButtonWidget;
    Engine::Handle<Engine::Transform> _selectPanelButtonsHolder;
    Engine::Handle<Engine::GameObject> _panelContentPrefab;
    Engine::Handle<Engine::Transform> _elementsContentHolder;
    Engine::Handle<Engine::GameObject> _categoriesButtonWidget;
    Engine::Handle<Engine::GameObject> _elementsForCategory;
    Engine::Handle<Engine::GameObject> _selectItemWidget;
    float _buttonFadeDuration = 0.2f;
    float _deselectedAlpha = 0.0f;
};

} // namespace Ui::Sandbox::SpawnMenu
