/*
 * Carries out show, hide and ordering on the view's own scene object. Show and Hide change the
 * object and the flag before calling the hook, so an override of OnShow or OnHide already sees the
 * new state.
 */
#include "Plugins/WirraUi/UiView.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace WirraUi {

void UiView::Show() {
    GetGameObject().SetActive(true);
    _isShow = true;
    OnShow();
}

void UiView::Hide() {
    GetGameObject().SetActive(false);
    _isShow = false;
    OnHide();
}

std::vector<IUiElement*> UiView::GetUiElements() const {
    std::vector<IUiElement*> elements;
    for (UiElement* element : GetGameObject().GetComponentsInChildren<UiElement>(true)) elements.push_back(element);
    return elements;
}

void UiView::SetOrder(int index) {
    Engine::Transform* parent = GetTransform().Parent();
    if (!parent) return;
    // Order counts from the last sibling: with 5 children, index 0 gives sibling 4 and index 1
    // gives 3. An index of 6 would give -2 and is clamped to 0.
    GetTransform().SetSiblingIndex(std::max(0, parent->ChildCount() - 1 - index));
}

void UiView::SetParent(Engine::Transform* parent) { GetTransform().SetParent(parent, false); }

void UiView::Destroy() { Engine::SceneManager::Destroy(&GetGameObject()); }

void UiMainPageView::Reflect(Engine::TypeBuilder<UiMainPageView>& b) { b.Field("Scroll", &UiMainPageView::_scroll); }

} // namespace WirraUi
