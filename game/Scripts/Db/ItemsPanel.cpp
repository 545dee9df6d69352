#include "Scripts/Db/ItemsPanel.h"

#include "engine/scene/FieldTraits.h"

namespace Db {

void ItemCategory::Reflect(Engine::TypeBuilder<ItemCategory>& b) {
    b.Field("CategoryId", &ItemCategory::CategoryId).Field("Ico", &ItemCategory::Ico);
}

void ElementItemPanel::Reflect(Engine::TypeBuilder<ElementItemPanel>& b) {
    b.Field("CategoryId", &ElementItemPanel::CategoryId)
        .Field("ItemObjectDataId", &ElementItemPanel::ItemObjectDataId)
        .Field("ElementType", &ElementItemPanel::ElementType);
}

void ItemsPanel::Reflect(Engine::TypeBuilder<ItemsPanel>& b) {
    b.Field("PanelId", &ItemsPanel::PanelId)
        .Field("PanelIcon", &ItemsPanel::PanelIcon)
        .Field("PanelName", &ItemsPanel::PanelName)
        .Field("ElementItems", &ItemsPanel::ElementItems)
        .Field("CategoriesData", &ItemsPanel::CategoriesData);
}

} // namespace Db
