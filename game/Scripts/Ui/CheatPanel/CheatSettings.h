#pragma once
// The cheat switches: a scene singleton kept across scene loads. For now only the violence switch,
// which is process-wide.
#include "Scripts/Utils/Singleton.h"

namespace Ui::CheatPanel {

class CheatSettings final : public Utils::Singleton<CheatSettings> {
public:
    /// While true the effect pool hands out no particle effects, limbs paint no blood decals and simple
    /// bullets fly unseen (they still hit); since a bleed runs only with its effect, no blood is lost.
    static inline bool ViolanceStatus = false;

    /// The "No Violence" switch.
    void SetViolance(bool status) { ViolanceStatus = status; }
};

} // namespace Ui::CheatPanel
