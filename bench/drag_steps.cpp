// Drag benchmark: 1000 physics steps of the sandbox with a crate held by the physics tool (the drag
// service drives it every step towards a hold point on the camera's axis) against 1000 steps
// of the same crate lying free, in the same run. Each frame is one fixed step (0.02 s), best of ROUNDS.
// The held crate stays awake and swept (continuous collision) while the free one comes to rest and
// sleeps, so the ratio holds that simulation cost as well as the drive, the beam and the outline.
// Goal: held / free <= 1.25. Nothing asserts it.
#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/InputSystem/PlayerSpawnService.h"
#include "Scripts/Core/Projectile/ProjectileEntity.h"
#include "Scripts/Core/Services/DragInteractionService.h"
#include "bench/support/GameSandbox.h"

#include "engine/di/Container.h"
#include "engine/runtime/Application.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace Engine;

namespace {

constexpr int STEPS = 1000;
constexpr int ROUNDS = 3;
constexpr float STEP = 0.02f;

double TimeSteps() {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < STEPS; ++i) Application::Frame(STEP);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main() {
    if (!Bench::StartSandbox(1)) {
        std::printf("the game did not start from content\n");
        return 1;
    }
    auto sandbox = Bench::SandboxContainer();
    auto repository = sandbox->Resolve<Core::Entity::Repository::IEntityRepository>();
    auto* player = sandbox->Resolve<Core::InputSystem::IPlayerSpawnService>()->PlayerCharacterAdapter();
    if (!player || !player->CurrentContext()) {
        std::printf("the player has no body\n");
        return 1;
    }
    Bench::ClearLevel(*repository, player->CurrentContext());
    for (int i = 0; i < 30; ++i) Application::Frame(STEP);

    auto drag = sandbox->Resolve<Core::Services::IDragInteractionService>();
    const Transform& camera = sandbox->Resolve<Core::CameraSystem::ICameraService>()->CurrentBrain()->GetTransform();
    const Vector3 ahead = camera.Position() + camera.Rotation() * Math::Forward * 4.0f;
    if (!sandbox->Resolve<Core::Factory::IObjectFactory>()->CreateObject("crate", ahead)) {
        std::printf("no crate\n");
        return 1;
    }
    drag->OnInput(true);
    for (int i = 0; i < 5 && !drag->DragInteractor().InDrag(); ++i) Application::Frame(STEP);
    if (!drag->DragInteractor().InDrag()) {
        std::printf("the crate was not grabbed\n");
        return 1;
    }
    double held = 1e9;
    for (int round = 0; round < ROUNDS; ++round) held = std::min(held, TimeSteps());
    drag->OnInput(false);
    for (int i = 0; i < 100; ++i) Application::Frame(STEP); // it falls and comes to rest
    double free = 1e9;
    for (int round = 0; round < ROUNDS; ++round) free = std::min(free, TimeSteps());

    std::printf("drag steps: %d steps held %.3f ms/step, free %.3f ms/step, best of %d\n", STEPS, held * 1e3 / STEPS,
                free * 1e3 / STEPS, ROUNDS);
    std::printf("RATIO drag_steps_vs_free_body %.3f goal <= 1.25\n", held / free);
    Application::Shutdown();
    return 0;
}
