/*
 * Declares the menu layout's fields and checks what a single page cannot see: ids shared between
 * pages, the catalogue's default object and the tickets tab.
 */
#include "Scripts/Db/PanelsData.h"

#include "Scripts/Db/ObjectsData.h"

#include "engine/scene/FieldTraits.h"

#include <map>
#include <set>

namespace Db {

void PanelsData::Reflect(Engine::TypeBuilder<PanelsData>& b) {
    b.Field("_panels", &PanelsData::_panels).Field("_ticketsShop", &PanelsData::_ticketsShop);
}

void PanelsData::Check(const PanelsData& data, Engine::ILoadContext& ctx) {
    std::set<std::string> pages;
    std::map<std::string, std::string> pageOfElement;
    bool defaultShown = false;
    auto catalogue = std::dynamic_pointer_cast<IObjectsData>(ctx.LoadAsset(CATALOGUE_PATH));
    // Stays empty without a catalogue or a default, which switches off the test for a shown
    // default after the loop.
    const std::string defaultId =
        catalogue && catalogue->DefaultSelected() ? catalogue->DefaultSelected()->Model.Id() : std::string();
    for (std::size_t i = 0; i < data._panels.size(); ++i) {
        const ItemsPanel* panel = data._panels[i].get();
        const std::string at = "_panels[" + std::to_string(i) + "]";
        if (!panel) {
            Engine::FieldError(ctx, at, "no page");
            continue;
        }
        if (!pages.insert(panel->PanelId).second)
            Engine::FieldError(ctx, at, "page id \"" + panel->PanelId + "\" is used already");
        std::set<std::string> own;
        for (const ElementItemPanel& element : panel->ElementItems) {
            const std::string& id = element.ItemObjectDataId;
            // Has to come before the duplicate test: an id listed first as InventoryAdd and again
            // as ForSpawning still counts as shown.
            if (id == defaultId && element.ElementType == ElementType::ForSpawning) defaultShown = true;
            // A repeat within one page is reported by ItemsPanel::Check; skipping it here keeps
            // the page from clashing with itself.
            if (!own.insert(id).second) continue;
            // When the id is already present, emplace changes nothing and returns the earlier
            // entry, so it->second names the page that listed it first.
            auto [it, added] = pageOfElement.emplace(id, panel->PanelId);
            if (!added) Engine::FieldError(ctx, at, "\"" + id + "\" is listed on page \"" + it->second + "\" already");
        }
    }
    if (!defaultId.empty() && !defaultShown)
        Engine::FieldError(ctx, "_panels", "no spawning element shows the catalogue's default \"" + defaultId + "\"");
    // The wallet asks the shop for its tickets tab by this id when no ticket is left.
    if (!data._ticketsShop) Engine::FieldError(ctx, "_ticketsShop", "no tickets tab");
    else if (data._ticketsShop->PanelId() != TICKETS_TAB_ID)
        Engine::FieldError(ctx, "_ticketsShop",
                           "the tickets tab's PanelId is \"" + data._ticketsShop->PanelId() + "\", not \"" +
                               TICKETS_TAB_ID + "\"");
}

} // namespace Db
