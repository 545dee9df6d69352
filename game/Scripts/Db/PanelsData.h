#pragma once
// The layout of the spawn menu's pages and of the tickets tab of the shop.
#include "Scripts/Db/ItemsPanel.h"
#include "Scripts/Db/ShopPanel.h"

#include "engine/di/Implements.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <vector>

namespace Db {

class IPanelsData {
public:
    virtual ~IPanelsData() = default;
    /// The spawn menu's pages, in tab order.
    virtual const std::vector<std::shared_ptr<ItemsPanel>>& Panels() const = 0;
    virtual const std::shared_ptr<Db::TicketsShopPanel>& TicketsShopPanel() const = 0;
};

class PanelsData final : public Engine::Asset, public Engine::Di::Implements<IPanelsData> {
public:
    /// The id the shop request of the ticket wallet names.
    static constexpr const char* TICKETS_TAB_ID = "tickets";

    const std::vector<std::shared_ptr<ItemsPanel>>& Panels() const override { return _panels; }
    const std::shared_ptr<Db::TicketsShopPanel>& TicketsShopPanel() const override { return _ticketsShop; }

    static void Reflect(Engine::TypeBuilder<PanelsData>& b);
    /// Reports a page id or an element id used on two pages, a catalogue default that no spawning
    /// element shows, and a tickets tab that is missing or not of the id TICKETS_TAB_ID.
    static void Check(const PanelsData& data, Engine::ILoadContext& ctx);

private:
    std::vector<std::shared_ptr<ItemsPanel>> _panels;
    std::shared_ptr<Db::TicketsShopPanel> _ticketsShop;
};

} // namespace Db
