#pragma once
// The action slots of a held item, as the input and the item's action provider name them.

namespace Core::Actions {

enum class ActionKey {
    MainAction = 0,
    ActionOne,
    ActionTwo,
    ActionThird,
    AimButton,
};

} // namespace Core::Actions
