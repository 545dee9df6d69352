/*
 * Maps an action key to its input name with a switch, copying the constant into a new string.
 */
#include "Scripts/Utils/Constants/InputConsts.h"

#include "engine/core/Errors.h"

namespace Utils::Constants {

std::string InputConsts::ToAxisName(Core::Actions::ActionKey key) {
    using Core::Actions::ActionKey;
    switch (key) {
    case ActionKey::MainAction: return MAIN_ACTION;
    case ActionKey::ActionOne: return ACTION_ONE;
    case ActionKey::ActionTwo: return ACTION_TWO;
    case ActionKey::ActionThird: return ACTION_THIRD;
    // Keys without a name leave the switch here and reach the throw, which passes their number as
    // text.
    default: break;
    }
    throw Engine::ArgumentOutOfRangeException("actionKey", std::to_string(static_cast<int>(key)));
}

} // namespace Utils::Constants
