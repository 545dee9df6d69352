/*
 * Disposes each controller but leaves the entries in the map.
 */
#include "Scripts/Core/AnimationRigging/RigProvider.h"

namespace Core::AnimationRigging {

void RigProvider::Dispose() {
    for (auto& [name, controller] : _rigs) controller->Dispose();
}

} // namespace Core::AnimationRigging
