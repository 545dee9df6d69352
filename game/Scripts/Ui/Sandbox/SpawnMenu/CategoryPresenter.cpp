/*
 * Ties a category's button to the holder of its elements. A click only hands the presenter to the
 * callback it was built with; showing and hiding happen when Select or Deselect is called.
 */
#include "Scripts/Ui/Sandbox/SpawnMenu/CategoryPresenter.h"

namespace Ui::Sandbox::SpawnMenu {

// The category data is copied into the presenter, so the caller's object need not outlive it.
CategoryPresenter::CategoryPresenter(const Db::ItemCategory& categoryData, Widget::NamedButtonWidget& widget,
                                     Engine::GameObject& categoryElementsHolder, ButtonFade fade,
                                     std::function<void(CategoryPresenter&)> onClick)
    : _categoryData(categoryData), _widget(&widget), _categoryElementsHolder(&categoryElementsHolder), _fade(fade) {
    if (Engine::UI::Label* text = widget.Text()) text->SetText(categoryData.CategoryId);
    if (Engine::UI::Image* icon = widget.IconImg()) icon->SetSprite(categoryData.Ico);
    // The handler captures this and passes the presenter by reference, so it must stay at one
    // address while subscribed; the deleted copy operations help keep that so.
    _disposable = Widget::SubscribeClick(widget.Button(), [this, onClick = std::move(onClick)] { onClick(*this); });
}

Engine::Transform* CategoryPresenter::CategoriesHolder() const {
    Engine::GameObject* holder = _categoryElementsHolder.Get();
    return holder ? &holder->GetTransform() : nullptr;
}

void CategoryPresenter::Select() {
    if (Widget::NamedButtonWidget* widget = _widget.Get()) widget->SelectAlpha(_fade.Duration);
    if (Engine::GameObject* holder = _categoryElementsHolder.Get()) holder->SetActive(true);
}

void CategoryPresenter::Deselect() {
    // The faded-out alpha comes from the ButtonFade given at construction, so it need not be 0.
    if (Widget::NamedButtonWidget* widget = _widget.Get()) widget->DeselectAlpha(_fade.Duration, _fade.DeselectedAlpha);
    if (Engine::GameObject* holder = _categoryElementsHolder.Get()) holder->SetActive(false);
}

void CategoryPresenter::Dispose() {
    if (_disposable) _disposable->Dispose();
    _disposable.reset();
}

} // namespace Ui::Sandbox::SpawnMenu
