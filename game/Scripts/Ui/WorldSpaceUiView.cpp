/*
 * Finds the marker parent by a component lookup on the view's own object at each call, keeping no
 * pointer itself.
 */
#include "Scripts/Ui/WorldSpaceUiView.h"

#include "Scripts/Core/Entity/LifeEntity.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace Ui {

Engine::UI::RectTransform* WorldSpaceUiView::MarkersParent() const {
    return GetGameObject().GetComponent<Engine::UI::RectTransform>();
}

void WorldSpaceUiView::Reflect(Engine::TypeBuilder<WorldSpaceUiView>&) {}

} // namespace Ui
