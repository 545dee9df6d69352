#pragma once
// An action that drives any held item.
#include "Scripts/Core/Actions/AbstractScriptableEntityAction.h"
#include "Scripts/Core/Inventory/Items/ItemContext.h"

namespace Core::Actions::Impl {

using ItemEntityAction = GenericEntityAction<Inventory::Items::ItemContext>;

} // namespace Core::Actions::Impl
