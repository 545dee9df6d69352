/*
 * Registers the seven handles of the hands component by name, each spelled like its member. The
 * names are plain strings, so renaming a member does not change the name it is registered under.
 */
#include "Scripts/Core/CameraSystem/FirstPersonHands.h"

#include "engine/scene/FieldTraits.h"

namespace Core::CameraSystem {

void FirstPersonHands::Reflect(Engine::TypeBuilder<FirstPersonHands>& b) {
    b.Field("RigProvider", &FirstPersonHands::RigProvider)
        .Field("MeshRenderer", &FirstPersonHands::MeshRenderer)
        .Field("LegMeshRenderer", &FirstPersonHands::LegMeshRenderer)
        .Field("HandAnimator", &FirstPersonHands::HandAnimator)
        .Field("LegAnimator", &FirstPersonHands::LegAnimator)
        .Field("RightHand", &FirstPersonHands::RightHand)
        .Field("LeftHand", &FirstPersonHands::LeftHand);
}

} // namespace Core::CameraSystem
