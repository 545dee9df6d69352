/*
 * Binds the two holder handles of a tab's content to the field names under which they are
 * reflected.
 */
#include "Scripts/Ui/Sandbox/SpawnMenu/PanelContent.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Reflection.h"

namespace Ui::Sandbox::SpawnMenu {

void PanelContent::Reflect(Engine::TypeBuilder<PanelContent>& b) {
    b.Field("CategoriesHolder", &PanelContent::_categoriesHolder)
        .Field("ElementsHolder", &PanelContent::_elementsHolder);
}

} // namespace Ui::Sandbox::SpawnMenu
