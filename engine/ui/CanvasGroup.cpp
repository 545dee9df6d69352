/*
 * Registers alpha and the two flags with the reflection builder by member pointer, not through
 * SetAlpha and its clamp.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Reflection.h"

namespace Engine::UI {

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& b) {
    b.Field("Alpha", &CanvasGroup::_alpha)
        .Field("Interactable", &CanvasGroup::_interactable)
        .Field("BlocksRaycasts", &CanvasGroup::_blocksRaycasts);
}

} // namespace Engine::UI
