/*
 * Runs one tab: its button, its content, its categories and its elements. Categories are stored
 * twice, in a map for lookup by id and in a vector for page order, and both share the same
 * presenters. A category's click comes back through the callback given to it in AddCategory and
 * ends in SelectCategory, which keeps at most one category selected. OnInitialized has to follow
 * the adding of categories, because it picks the first one.
 */
#include "Scripts/Ui/Sandbox/SpawnMenu/SelectMenuPanelPresenter.h"

#include "engine/scene/GameObject.h"

namespace Ui::Sandbox::SpawnMenu {

SelectMenuPanelPresenter::SelectMenuPanelPresenter(const Db::ItemsPanel& itemsPanel,
                                                   Widget::NamedButtonWidget& selectPanelWidget,
                                                   PanelContent& panelsContent, ButtonFade fade,
                                                   std::function<void(SelectMenuPanelPresenter&)> onClick)
    : _itemsPanel(itemsPanel), _selectPanelWidget(&selectPanelWidget), _panelsContent(&panelsContent), _fade(fade) {
    if (Engine::UI::Image* icon = selectPanelWidget.IconImg()) icon->SetSprite(itemsPanel.PanelIcon);
    if (Engine::UI::Label* text = selectPanelWidget.Text()) text->SetText(itemsPanel.PanelName);
    // The callback holds a plain pointer to this presenter, so the subscription must not outlive
    // it; the destructor ends it through Dispose.
    _clickDisposable =
        Widget::SubscribeClick(selectPanelWidget.Button(), [this, onClick = std::move(onClick)] { onClick(*this); });
}

CategoryPresenter* SelectMenuPanelPresenter::FindCategory(const std::string& categoryId) const {
    auto it = _categories.find(categoryId);
    return it == _categories.end() ? nullptr : it->second.get();
}

bool SelectMenuPanelPresenter::AddCategory(const Db::ItemCategory& category, Widget::NamedButtonWidget& button,
                                           Engine::GameObject& holder) {
    // Tested before anything is built or stored, so a repeated id leaves the map and the order
    // vector in step.
    if (_categories.contains(category.CategoryId)) return false;
    auto presenter = std::make_shared<CategoryPresenter>(category, button, holder, _fade,
                                                         [this](CategoryPresenter& c) { SelectCategory(c); });
    // Each category starts deselected, so SelectCategory only has to switch off the one selected
    // before.
    presenter->Deselect();
    _categories.emplace(category.CategoryId, presenter);
    _categoryOrder.push_back(std::move(presenter));
    return true;
}

void SelectMenuPanelPresenter::AddElement(std::shared_ptr<ElementPresenterItem> element) {
    _itemPresenters.push_back(std::move(element));
}

void SelectMenuPanelPresenter::SelectCategory(CategoryPresenter& category) {
    if (_selectedCategory == &category) return;
    if (_selectedCategory) _selectedCategory->Deselect();
    _selectedCategory = &category;
    category.Select();
}

void SelectMenuPanelPresenter::OnInitialized() {
    // A tab without categories keeps a null selection and is still hidden.
    if (!_categoryOrder.empty()) SelectCategory(*_categoryOrder.front());
    Hide();
}

void SelectMenuPanelPresenter::Select() {
    if (Widget::NamedButtonWidget* widget = _selectPanelWidget.Get()) widget->SelectAlpha(_fade.Duration);
    if (PanelContent* content = _panelsContent.Get()) content->GetGameObject().SetActive(true);
}

void SelectMenuPanelPresenter::Hide() {
    if (Widget::NamedButtonWidget* widget = _selectPanelWidget.Get())
        widget->DeselectAlpha(_fade.Duration, _fade.DeselectedAlpha);
    if (PanelContent* content = _panelsContent.Get()) content->GetGameObject().SetActive(false);
}

// Runs again from the destructor after an explicit call: the click subscription is then skipped,
// but categories and elements stay in their vectors and get Dispose once more.
void SelectMenuPanelPresenter::Dispose() {
    if (_clickDisposable) _clickDisposable->Dispose();
    _clickDisposable.reset();
    for (auto& category : _categoryOrder) category->Dispose();
    for (auto& element : _itemPresenters) element->Dispose();
}

} // namespace Ui::Sandbox::SpawnMenu
