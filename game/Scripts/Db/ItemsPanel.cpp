/*
 * Declares the fields of a spawn menu page and checks a loaded page for broken references.
 * ItemsPanel::Check first collects the page's category ids, then tests each element against them
 * and against the catalogue index built by LoadCatalogueForCheck. It covers a single page; clashes
 * between pages are found by PanelsData::Check.
 */
#include "Scripts/Db/ItemsPanel.h"

#include "engine/render/TextureLibrary.h"

#include "Scripts/Db/InventoryObjectData.h"
#include "Scripts/Db/ObjectsData.h"

#include "engine/scene/FieldTraits.h"

#include <set>

namespace Db {

void ItemCategory::Reflect(Engine::TypeBuilder<ItemCategory>& b) {
    b.Field("CategoryId", &ItemCategory::CategoryId).Field("Ico", &ItemCategory::Ico);
}

void ElementItemPanel::Reflect(Engine::TypeBuilder<ElementItemPanel>& b) {
    b.Field("CategoryId", &ElementItemPanel::CategoryId)
        .Field("ItemObjectDataId", &ElementItemPanel::ItemObjectDataId)
        .Field("ElementType", &ElementItemPanel::ElementType);
}

std::map<std::string, const ObjectData*> LoadCatalogueForCheck(Engine::ILoadContext& ctx) {
    std::map<std::string, const ObjectData*> records;
    // The cast also gives null when the asset at that path is not an IObjectsData, and the index
    // is then empty.
    auto catalogue = std::dynamic_pointer_cast<IObjectsData>(ctx.LoadAsset(CATALOGUE_PATH));
    if (!catalogue) return records;
    // A generic lambda, because the three lists hold different asset types; each Model converts to
    // its ObjectData base. Null entries are skipped, and emplace keeps the first record when an id
    // comes twice.
    auto add = [&records](const auto& list) {
        for (const auto& so : list)
            if (so) records.emplace(so->Model.Id(), &so->Model);
    };
    add(catalogue->CharactersData());
    add(catalogue->ItemsData());
    add(catalogue->InventoryData());
    return records;
}

void ItemsPanel::Check(const ItemsPanel& panel, Engine::ILoadContext& ctx) {
    if (panel.PanelId.empty()) Engine::FieldError(ctx, "PanelId", "a page needs an id");
    Engine::Render::TextureLibrary::CheckReference(ctx, "PanelIcon", panel.PanelIcon);
    for (std::size_t i = 0; i < panel.CategoriesData.size(); ++i)
        Engine::Render::TextureLibrary::CheckReference(ctx, "CategoriesData[" + std::to_string(i) + "].Ico",
                                                       panel.CategoriesData[i].Ico);
    // Filled completely before the elements are read, since an element may name any category of
    // the page.
    std::set<std::string> categories;
    for (std::size_t i = 0; i < panel.CategoriesData.size(); ++i)
        if (!categories.insert(panel.CategoriesData[i].CategoryId).second)
            Engine::FieldError(ctx, "CategoriesData[" + std::to_string(i) + "].CategoryId",
                               "\"" + panel.CategoriesData[i].CategoryId + "\" is a category already");
    const auto catalogue = LoadCatalogueForCheck(ctx);
    std::set<std::string> ids;
    for (std::size_t i = 0; i < panel.ElementItems.size(); ++i) {
        const ElementItemPanel& element = panel.ElementItems[i];
        // Start of the error path: for i = 2 the category error is reported at
        // "ElementItems[2].CategoryId".
        const std::string at = "ElementItems[" + std::to_string(i) + "].";
        if (!categories.contains(element.CategoryId))
            Engine::FieldError(ctx, at + "CategoryId", "the page has no category \"" + element.CategoryId + "\"");
        if (!ids.insert(element.ItemObjectDataId).second)
            Engine::FieldError(ctx, at + "ItemObjectDataId", "\"" + element.ItemObjectDataId + "\" is listed already");
        auto record = catalogue.find(element.ItemObjectDataId);
        // With an empty catalogue each element ends here. The kind of record is tested only once
        // it is found, and only for InventoryAdd; a ForSpawning element may name a record of any
        // kind.
        if (record == catalogue.end())
            Engine::FieldError(ctx, at + "ItemObjectDataId",
                               "\"" + element.ItemObjectDataId + "\" is not in " + CATALOGUE_PATH);
        else if (element.ElementType == ElementType::InventoryAdd &&
                 !dynamic_cast<const InventoryObjectData*>(record->second))
            Engine::FieldError(ctx, at + "ElementType",
                               "\"" + element.ItemObjectDataId + "\" is no inventory item to add");
    }
}

void ItemsPanel::Reflect(Engine::TypeBuilder<ItemsPanel>& b) {
    // Check repeats several of these names in its error paths, so a renamed field has to be
    // changed there too.
    b.Field("PanelId", &ItemsPanel::PanelId)
        .Field("PanelIcon", &ItemsPanel::PanelIcon)
        .Field("PanelName", &ItemsPanel::PanelName)
        .Field("ElementItems", &ItemsPanel::ElementItems)
        .Field("CategoriesData", &ItemsPanel::CategoriesData);
}

} // namespace Db
