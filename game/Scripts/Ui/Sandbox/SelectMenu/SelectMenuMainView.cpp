/*
 * Runs the menu's pop-up animation through one tween handle. Show and Hide both kill the running
 * tween before ScaleTo stores its successor, so a quick show after a hide cannot leave two tweens
 * pulling on the scale. The tween's callbacks reach the transform and the game object through
 * handles, and do nothing once those are gone.
 */
#include "Scripts/Ui/Sandbox/SelectMenu/SelectMenuMainView.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace Ui::Sandbox::SelectMenu {

void SelectMenuMainView::Show() {
    _isShow = true;
    GetGameObject().SetActive(true);
    GetTransform().SetLocalScale(Engine::Vector3(_startShowScale));
    // Killed before the new tween starts: a scale-out still running ends by deactivating the
    // object, which would hide the menu just shown.
    _handle.Kill();
    ScaleTo(1.0f, _easeShow);
}

void SelectMenuMainView::Hide() {
    _isShow = false;
    _handle.Kill();
    ScaleTo(_startShowScale, _easeHide);
    Engine::Handle<Engine::GameObject> object(&GetGameObject());
    // Attached after ScaleTo, because ScaleTo replaces _handle and the callback has to sit on the
    // new tween.
    _handle.OnComplete([object] {
        if (Engine::GameObject* go = object.Get()) go->SetActive(false);
    });
}

void SelectMenuMainView::ScaleTo(float scale, Engine::Tween::Ease ease) {
    Engine::Handle<Engine::Transform> transform(&GetTransform());
    _handle = Engine::Tween::Tweens::ToScale(
        [transform] {
            const Engine::Transform* t = transform.Get();
            return t ? t->LocalScale() : Engine::Vector3(1);
        },
        [transform](Engine::Vector3 s) {
            if (Engine::Transform* t = transform.Get()) t->SetLocalScale(s);
        },
        scale, _duration);
    _handle.SetEase(ease).SetLink(DestroyToken());
}

void SelectMenuMainView::OnDisable() { _handle.Kill(); }

std::vector<WirraUi::IUiElement*> SelectMenuMainView::GetUiElements() const {
    std::vector<WirraUi::IUiElement*> elements;
    for (WirraUi::UiElement* element : GetGameObject().GetComponentsInChildren<WirraUi::UiElement>(true))
        elements.push_back(element);
    return elements;
}

// Index 0 is the last sibling. With 5 children, index 1 gives 5 - 1 - 1 = 3, while index 7 gives
// -3 and is clamped to 0.
void SelectMenuMainView::SetOrder(int index) {
    Engine::Transform* parent = GetTransform().Parent();
    if (!parent) return;
    GetTransform().SetSiblingIndex(std::max(0, parent->ChildCount() - 1 - index));
}

void SelectMenuMainView::SetParent(Engine::Transform* parent) { GetTransform().SetParent(parent, false); }

void SelectMenuMainView::Destroy() { Engine::SceneManager::Destroy(&GetGameObject()); }

void SelectMenuMainView::Reflect(Engine::TypeBuilder<SelectMenuMainView>& b) {
    b.Field("_startShowScale", &SelectMenuMainView::_startShowScale)
        .Field("_duration", &SelectMenuMainView::_duration)
        .Field("HideButton", &SelectMenuMainView::_hideButton);
}

} // namespace Ui::Sandbox::SelectMenu
