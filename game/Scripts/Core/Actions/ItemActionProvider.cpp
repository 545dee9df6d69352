/*
 * Builds and validates the key lookup over an item's slots. The Actions vector owns the slots,
 * while the map and the list from ActionControllers hold plain pointers into it, so adding or
 * removing slots after Initialize can leave those pointers dangling. Check reports content errors
 * through the load context, and Initialize repeats the duplicate test for the table it is given.
 */
#include "Scripts/Core/Actions/ItemActionProvider.h"

#include "engine/render/TextureLibrary.h"

#include "engine/scene/FieldTraits.h"

#include "engine/core/Log.h"

namespace Core::Actions {

namespace {
std::string KeyName(Actions::ActionKey key) {
    for (const auto& [name, value] : Engine::EnumNames<Actions::ActionKey>::Values())
        if (value == key) return name;
    // A value outside the name table is printed as its number, so the message still identifies the
    // key.
    return std::to_string(static_cast<int>(key));
}
} // namespace

ItemActionProvider& ItemActionProvider::operator=(const ItemActionProvider& other) {
    if (this != &other) {
        Actions = other.Actions;
        // The old map points at this table's former slots, so it is dropped; EntityActions is null
        // until Initialize runs again.
        _entityActions.reset();
    }
    return *this;
}

// Sharing one map is possible because it is const; it is created on the first call.
const std::shared_ptr<const IActionProvider::ActionMap>& ItemActionProvider::ZeroDictionary() {
    static const std::shared_ptr<const ActionMap> zero = std::make_shared<const ActionMap>();
    return zero;
}

bool ItemActionProvider::Initialize(const std::string& owner) {
    if (Actions.empty()) {
        _entityActions = ZeroDictionary();
        return true;
    }
    auto map = std::make_shared<ActionMap>();
    for (const auto& slot : Actions) {
        // emplace leaves an existing key alone and returns false in second. With keys MainAction,
        // AimButton, MainAction, the third slot fails and the partly filled map is discarded.
        if (!map->emplace(slot.ActionKey(), &slot).second) {
            Engine::Log::Error("Action table of " + owner + " has two slots for the key " + KeyName(slot.ActionKey()) +
                               "; its buttons do nothing");
            _entityActions = ZeroDictionary();
            return false;
        }
    }
    // Published only once complete, so readers see no half-built map.
    _entityActions = std::move(map);
    return true;
}

std::vector<const IEntityActionController*> ItemActionProvider::ActionControllers() const {
    std::vector<const IEntityActionController*> slots;
    slots.reserve(Actions.size());
    for (const auto& slot : Actions) slots.push_back(&slot);
    return slots;
}

void ItemActionProvider::Check(const ItemActionProvider& provider, Engine::ILoadContext& ctx) {
    for (std::size_t i = 0; i < provider.Actions.size(); ++i)
        Engine::Render::TextureLibrary::CheckReference(ctx, "Actions[" + std::to_string(i) + "].Icon",
                                                       provider.Actions[i].Icon());
    // Compares each slot with those before it, so a pair is reported once, on the later slot.
    // Three slots with one key give three errors: 1 against 0, 2 against 0 and 2 against 1.
    for (std::size_t i = 0; i < provider.Actions.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (provider.Actions[i].ActionKey() == provider.Actions[j].ActionKey())
                Engine::FieldError(ctx, "Actions[" + std::to_string(i) + "]._actionKey",
                                   "the key " + KeyName(provider.Actions[i].ActionKey()) +
                                       " is already used by Actions[" + std::to_string(j) + "]");
}

void ItemEntityActionController::Reflect(Engine::TypeBuilder<ItemEntityActionController>& b) {
    // The quoted names are the field names given to reflection and differ from the members for
    // three of the four, so renaming a member does not require renaming its field.
    b.Field("_abstractEntityAction", &ItemEntityActionController::_abstractEntityAction)
        .Field("ActionKey", &ItemEntityActionController::_actionKey)
        .Field("ActionName", &ItemEntityActionController::_actionName)
        .Field("Icon", &ItemEntityActionController::_icon);
}

void ItemActionProvider::Reflect(Engine::TypeBuilder<ItemActionProvider>& b) {
    b.Field("Actions", &ItemActionProvider::Actions);
}

} // namespace Core::Actions
