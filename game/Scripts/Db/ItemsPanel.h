#pragma once
// One page of the spawn menu: its tab, its categories and the catalogue records it lists.
#include "engine/scene/Asset.h"
#include "engine/scene/Reflection.h"

#include <map>
#include <string>
#include <vector>

namespace Db {

/// What a tap on a page element does with its record.
enum class ElementType { InventoryAdd = 0, ForSpawning = 1 };

/// A category of a page.
struct ItemCategory {
    std::string CategoryId;
    /// Content path of the category's icon image.
    std::string Ico;

    static void Reflect(Engine::TypeBuilder<ItemCategory>& b);
};

/// One element of a page.
struct ElementItemPanel {
    /// The category it is listed under.
    std::string CategoryId;
    /// The catalogue Id it shows.
    std::string ItemObjectDataId;
    Db::ElementType ElementType = Db::ElementType::InventoryAdd;

    static void Reflect(Engine::TypeBuilder<ElementItemPanel>& b);
};

class ObjectData;

/// The catalogue the pages are checked against at load: the one the project scope registers.
inline constexpr const char* CATALOGUE_PATH = "data/catalogue/ObjectsData";

/// Every record of the catalogue at CATALOGUE_PATH by id; empty (after a reported error) when it is missing.
std::map<std::string, const ObjectData*> LoadCatalogueForCheck(Engine::ILoadContext& ctx);

class ItemsPanel final : public Engine::Asset {
public:
    std::string PanelId;
    /// Content path of the tab's icon image.
    std::string PanelIcon;
    std::string PanelName;
    std::vector<ElementItemPanel> ElementItems;
    std::vector<ItemCategory> CategoriesData;

    static void Reflect(Engine::TypeBuilder<ItemsPanel>& b);
    /// Reports an empty page id, a category id used twice, and an element of an unknown category, naming
    /// a record the catalogue lacks, listed twice, or added to the inventory while it is no inventory item.
    static void Check(const ItemsPanel& panel, Engine::ILoadContext& ctx);
};

} // namespace Db

template <>
struct Engine::EnumNames<Db::ElementType> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Db::ElementType>> Values() {
        return {{"InventoryAdd", Db::ElementType::InventoryAdd}, {"ForSpawning", Db::ElementType::ForSpawning}};
    }
};
