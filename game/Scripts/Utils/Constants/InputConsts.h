#pragma once
// Names of the touch inputs the game reads.
#include "Scripts/Core/Actions/ActionKey.h"

#include <string>

namespace Utils::Constants {

struct InputConsts {
    static constexpr const char* HORIZONTAL = "Horizontal";
    static constexpr const char* VERTICAL = "Vertical";
    static constexpr const char* MOUSE_X = "Mouse X";
    static constexpr const char* MOUSE_Y = "Mouse Y";
    static constexpr const char* JUMP = "Jump";
    static constexpr const char* SPRINT = "Sprint";
    static constexpr const char* AIM = "Aim";
    static constexpr const char* MAIN_ACTION = "MainAction";
    static constexpr const char* ACTION_ONE = "ActionOne";
    static constexpr const char* ACTION_TWO = "ActionTwo";
    static constexpr const char* ACTION_THIRD = "ActionThird";
    static constexpr const char* SWITCH_WEAPON = "SwitchWeapon";
    static constexpr const char* INTERACT = "Interact";
    static constexpr const char* DISTANCE_CHANGE = "DistanceChange";

    /// The input name of an item's action slot; the aim button and any other value have none and throw
    /// an argument-out-of-range error naming "actionKey".
    static std::string ToAxisName(Core::Actions::ActionKey key);
};

} // namespace Utils::Constants
