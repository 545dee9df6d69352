#pragma once
// An item's action table: up to five slots keyed by ActionKey, each naming a shared action asset.
// Two slots with one key are a content error, reported at load with the table's field; a table built
// with one anyway answers no key (the item's buttons do nothing) and logs the error once.
#include "Scripts/Core/Actions/AbstractScriptableEntityAction.h"
#include "Scripts/Core/Actions/IEntityAction.h"

#include "engine/scene/Reflection.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Core::Actions {

/// One designer-set slot of a table.
class ItemEntityActionController final : public IEntityActionController, public IEntityActionData {
public:
    Actions::ActionKey ActionKey() const override { return _actionKey; }
    const IEntityActionData& ActionData() const override { return *this; }
    IEntityAction* EntityAction() const override { return _abstractEntityAction.get(); }
    const std::string& ActionName() const override { return _actionName; }
    const std::string& Icon() const override { return _icon; }

    static void Reflect(Engine::TypeBuilder<ItemEntityActionController>& b);

    std::shared_ptr<AbstractScriptableEntityAction> _abstractEntityAction;
    Actions::ActionKey _actionKey = Actions::ActionKey::MainAction;
    std::string _actionName;
    std::string _icon;
};

/// The slots of an item, in table order and by key.
class IActionProvider {
public:
    using ActionMap = std::unordered_map<Actions::ActionKey, const IEntityActionController*>;

    virtual ~IActionProvider() = default;
    virtual std::vector<const IEntityActionController*> ActionControllers() const = 0;
    /// The slots by key; null until Initialize.
    virtual const ActionMap* EntityActions() const = 0;
};

class ItemActionProvider final : public IActionProvider {
public:
    ItemActionProvider() = default;
    /// Copies the designer slots; the key map belongs to one instance and is built by its Initialize.
    ItemActionProvider(const ItemActionProvider& other) : Actions(other.Actions) {}
    ItemActionProvider& operator=(const ItemActionProvider& other);

    /// Builds EntityActions: the shared ZeroDictionary for an empty table, else a map of key to slot.
    /// A duplicate key logs an error naming `owner` and the key once, and leaves the table answering
    /// no key. Returns false in that case.
    bool Initialize(const std::string& owner = {});

    std::vector<const IEntityActionController*> ActionControllers() const override;
    const ActionMap* EntityActions() const override { return _entityActions.get(); }

    /// The one empty map every table without slots shares.
    static const std::shared_ptr<const ActionMap>& ZeroDictionary();

    /// Reports a key used by two slots, naming both slots.
    static void Check(const ItemActionProvider& provider, Engine::ILoadContext& ctx);
    static void Reflect(Engine::TypeBuilder<ItemActionProvider>& b);

    std::vector<ItemEntityActionController> Actions;

private:
    std::shared_ptr<const ActionMap> _entityActions;
};

} // namespace Core::Actions

template <>
struct Engine::EnumNames<Core::Actions::ActionKey> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Core::Actions::ActionKey>> Values() {
        using K = Core::Actions::ActionKey;
        return {{"MainAction", K::MainAction},
                {"ActionOne", K::ActionOne},
                {"ActionTwo", K::ActionTwo},
                {"ActionThird", K::ActionThird},
                {"AimButton", K::AimButton}};
    }
};
