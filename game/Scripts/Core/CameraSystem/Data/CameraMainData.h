#pragma once
// The templates of the camera rig: the brain on the real camera (with the audio listener among its
// children) and the first- and third-person camera controllers.
#include "engine/di/Implements.h"
#include "engine/scene/Asset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

namespace Core::CameraSystem::Data {

class ICameraMainData {
public:
    virtual ~ICameraMainData() = default;
    virtual Engine::GameObject* ThirdPersonPrefab() const = 0;
    virtual Engine::GameObject* FirstPersonPrefab() const = 0;
    virtual Engine::GameObject* Brain() const = 0;
};

class CameraMainData final : public Engine::Asset, public Engine::Di::Implements<ICameraMainData> {
public:
    Engine::GameObject* ThirdPersonPrefab() const override { return _thirdPersonPrefab.Get(); }
    Engine::GameObject* FirstPersonPrefab() const override { return _firstPersonPrefab.Get(); }
    Engine::GameObject* Brain() const override { return _brain.Get(); }

    static void Reflect(Engine::TypeBuilder<CameraMainData>& b);

private:
    Engine::Handle<Engine::GameObject> _thirdPersonPrefab;
    Engine::Handle<Engine::GameObject> _firstPersonPrefab;
    Engine::Handle<Engine::GameObject> _brain;
};

} // namespace Core::CameraSystem::Data
