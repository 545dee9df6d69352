#pragma once
// One category of a spawn-menu tab: its button and the holder of its elements. A selected category
// shows its holder and fades its button in; a deselected one hides the holder and fades the button out.
#include "Scripts/Db/ItemsPanel.h"
#include "Scripts/Ui/Widget/NamedButtonWidget.h"

#include "engine/rx/IDisposable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <functional>

namespace Ui::Sandbox::SpawnMenu {

/// How a tab or category button fades.
struct ButtonFade {
    float Duration = 0.2f;
    float DeselectedAlpha = 0.0f;
};

class CategoryPresenter final : public Engine::Rx::IDisposable {
public:
    /// Labels `widget` with the category's id and icon; a click calls `onClick` with this presenter.
    CategoryPresenter(const Db::ItemCategory& categoryData, Widget::NamedButtonWidget& widget,
                      Engine::GameObject& categoryElementsHolder, ButtonFade fade,
                      std::function<void(CategoryPresenter&)> onClick);
    ~CategoryPresenter() override { Dispose(); }
    CategoryPresenter(const CategoryPresenter&) = delete;
    CategoryPresenter& operator=(const CategoryPresenter&) = delete;

    const Db::ItemCategory& CategoryData() const { return _categoryData; }
    /// Where the category's elements go; null once it is gone.
    Engine::Transform* CategoriesHolder() const;
    void Select();
    void Deselect();
    void Dispose() override;

private:
    const Db::ItemCategory _categoryData;
    Engine::Handle<Widget::NamedButtonWidget> _widget;
    Engine::Handle<Engine::GameObject> _categoryElementsHolder;
    ButtonFade _fade;
    Engine::Rx::DisposablePtr _disposable;
};

} // namespace Ui::Sandbox::SpawnMenu
