#pragma once
// The first-person camera's hands and legs: where held items place and animate themselves in the
// first-person view. Data only.
#include "Scripts/Core/AnimationRigging/MonoRigProvider.h"

#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace Core::CameraSystem {

class FirstPersonHands final : public Engine::Component {
public:
    Engine::Handle<AnimationRigging::MonoRigProvider> RigProvider;
    Engine::Handle<Engine::Render::MeshRenderer> MeshRenderer;
    Engine::Handle<Engine::Render::MeshRenderer> LegMeshRenderer;
    Engine::Handle<Engine::Anim::Animator> HandAnimator;
    Engine::Handle<Engine::Anim::Animator> LegAnimator;
    Engine::Handle<Engine::Transform> RightHand;
    Engine::Handle<Engine::Transform> LeftHand;

    static void Reflect(Engine::TypeBuilder<FirstPersonHands>& b);
};

} // namespace Core::CameraSystem
