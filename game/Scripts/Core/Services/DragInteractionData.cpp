/*
 * Registers the tuning fields for reflection under string names that are independent of the member
 * names, so renaming a member leaves its registered name unchanged.
 */
#include "Scripts/Core/Services/DragInteractionData.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Services {

void DragInteractionData::Reflect(Engine::TypeBuilder<DragInteractionData>& b) {
    b.Field("LineTemplate", &DragInteractionData::_lineTemplate)
        .Field("GrabRadius", &DragInteractionData::_grabRadius)
        .Field("MaxDistance", &DragInteractionData::_maxDistance)
        .Field("DistanceSpeed", &DragInteractionData::_distanceSpeed)
        .Field("Drive", &DragInteractionData::_drive);
}

} // namespace Core::Services
