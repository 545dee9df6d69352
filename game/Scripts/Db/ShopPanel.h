#pragma once
// A tab of the shop screen.
#include "engine/di/Implements.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Reflection.h"

#include <string>

namespace Db {

class IShopPanelData {
public:
    virtual ~IShopPanelData() = default;
    virtual const std::string& PanelId() const = 0;
    virtual void SetPanelId(std::string id) = 0;
    /// Content path of the tab's icon image.
    virtual const std::string& PanelIcon() const = 0;
    virtual void SetPanelIcon(std::string icon) = 0;
    virtual const std::string& PanelName() const = 0;
    virtual void SetPanelName(std::string name) = 0;
};

class ShopPanel : public Engine::Asset, public Engine::Di::Implements<IShopPanelData> {
public:
    const std::string& PanelId() const override { return _panelId; }
    void SetPanelId(std::string id) override { _panelId = std::move(id); }
    const std::string& PanelIcon() const override { return _panelIcon; }
    void SetPanelIcon(std::string icon) override { _panelIcon = std::move(icon); }
    const std::string& PanelName() const override { return _panelName; }
    void SetPanelName(std::string name) override { _panelName = std::move(name); }

    static void Reflect(Engine::TypeBuilder<ShopPanel>& b);

private:
    std::string _panelId;
    std::string _panelIcon;
    std::string _panelName;
};

/// The shop tab of tickets (its id is "tickets"); nothing of its own.
class TicketsShopPanel final : public ShopPanel {
public:
    static void Reflect(Engine::TypeBuilder<TicketsShopPanel>& b);
};

} // namespace Db
