/*
 * Registers the icon template and the icons' parent with reflection under the field names Prefab
 * and Holder.
 */
#include "Scripts/Ui/Sandbox/InventoryPreview/InventoryPreviewView.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Reflection.h"

namespace Ui::Sandbox::InventoryPreview {

void InventoryPreviewView::Reflect(Engine::TypeBuilder<InventoryPreviewView>& b) {
    b.Field("Prefab", &InventoryPreviewView::_prefab).Field("Holder", &InventoryPreviewView::_holder);
}

} // namespace Ui::Sandbox::InventoryPreview
