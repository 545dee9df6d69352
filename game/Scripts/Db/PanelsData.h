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
    const std::vector<std::shared_ptr<ItemsPanel>>& Panels() const override { return _panels; }
    const std::shared_ptr<Db::TicketsShopPanel>& TicketsShopPanel() const override { return _ticketsShop; }

    static void Reflect(Engine::TypeBuilder<PanelsData>& b);
    /// Reports a page id or an element id used on two pages, and a catalogue default that no spawning
    /// element shows.
    static void Check(const PanelsData& data, Engine::ILoadContext& ctx);

private:
    std::vector<std::shared_ptr<ItemsPanel>> _panels;
    std::shared_ptr<Db::TicketsShopPanel> _ticketsShop;
};

} // namespace Db
