/*
 * Registers the fields of both structs with the type builder. RigKeyValue registers its RigData as
 * a single field, so a list of RigKeyValue carries the key, the handles and the tween times
 * together.
 */
#include "Scripts/Core/AnimationRigging/RigData.h"

#include "engine/scene/FieldTraits.h"

namespace Core::AnimationRigging {

void RigData::Reflect(Engine::TypeBuilder<RigData>& b) {
    b.Field("Rig", &RigData::Rig)
        .Field("Target", &RigData::Target)
        .Field("EnableTime", &RigData::EnableTime)
        .Field("EnableDelay", &RigData::EnableDelay)
        .Field("DisableTime", &RigData::DisableTime)
        .Field("DisableDelay", &RigData::DisableDelay);
}

void RigKeyValue::Reflect(Engine::TypeBuilder<RigKeyValue>& b) {
    b.Field("Key", &RigKeyValue::Key).Field("Data", &RigKeyValue::Data);
}

} // namespace Core::AnimationRigging
