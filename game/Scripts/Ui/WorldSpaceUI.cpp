/*
 * Hides and shows a marker through its CanvasGroup, which is added on the first change if the
 * object has none, and reflects the marker's offset.
 */
#include "Scripts/Ui/WorldSpaceUI.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Ui {

void WorldSpaceUI::SetShown(bool shown) {
    // A repeated call must stop here: a second hide would save the zeroed alpha, and the marker
    // would stay invisible when shown again.
    if (shown == !_hidden) return;
    Engine::GameObject& object = GetGameObject();
    auto* group = object.GetComponent<Engine::UI::CanvasGroup>();
    if (!group) group = object.AddComponent<Engine::UI::CanvasGroup>();
    if (!shown) {
        _shownAlpha = group->Alpha();
        _shownInteractable = group->Interactable();
        _shownBlocksRaycasts = group->BlocksRaycasts();
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    } else {
        group->SetAlpha(_shownAlpha);
        group->SetInteractable(_shownInteractable);
        group->SetBlocksRaycasts(_shownBlocksRaycasts);
    }
    _hidden = !shown;
}

void WorldSpaceUI::Reflect(Engine::TypeBuilder<WorldSpaceUI>& b) { b.Field("Offset", &WorldSpaceUI::Offset); }

} // namespace Ui
