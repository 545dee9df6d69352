#include "Scripts/Core/Entity/Characters/Adapters/AiCharacterAdapter.h"

#include "engine/bt/Blackboard.h"

#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Utils/Constants/ShHash.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

#include <vector>

namespace Core::Entity::Characters::Adapters {

void AiCharacterAdapter::SetBinded(bool binded) {
    if (auto* blackboard = GetComponent<Engine::Bt::Blackboard>()) blackboard->SetValue("binded", binded);
}

void AiCharacterAdapter::SetEntityContext(CharacterContext* body) {
    if (!TryBindContext(body)) return;
    OnContextSetup();
}

void AiCharacterAdapter::Inject(Engine::Di::IObjectResolver& resolver) {
    _entityRepository = resolver.TryResolve<Repository::IEntityRepository>();
}

void AiCharacterAdapter::DeathTask() { RunDeathTask().Forget(); }

namespace {

/// Sets the dissolve amount on every renderer of the body; each renderer's own values, so other
/// bodies that share the materials stay whole.
void SetDissolve(const std::vector<Engine::Handle<Engine::Render::MeshRenderer>>& renders, float value) {
    for (const auto& handle : renders)
        if (Engine::Render::MeshRenderer* renderer = handle.Get())
            renderer->PropertyBlock().SetFloat(Utils::Constants::ShHash::DissolveSlider, value);
}

} // namespace

Engine::Async::Task<void> AiCharacterAdapter::RunDeathTask() {
    CharacterContext* body = CurrentContext();
    if (!body) co_return;
    const Engine::Handle<CharacterContext> bodyHandle(body);
    const Engine::CancellationToken adapterToken = DestroyToken();
    std::vector<Engine::Handle<Engine::Render::MeshRenderer>> renders = body->BodyRenders;
    Engine::Tween::TweenHandle dissolve = Engine::Tween::Tweens::FromTo(
        0.0f, 1.0f, DISSOLVE_TIME, [renders](float value) { SetDissolve(renders, value); });
    dissolve.SetLink(body->DestroyToken());
    co_await Engine::Async::WaitUntil([dissolve] { return !dissolve.IsActive(); }, Engine::FramePhase::Update,
                                      adapterToken);
    // The dissolve only ends early when the body went; then someone else removed it.
    if (!bodyHandle) co_return;
    co_await Engine::Async::Delay(REMOVE_DELAY, adapterToken);
    body = bodyHandle.Get();
    if (!body) co_return;
    if (_entityRepository) body->OnDestroyed(*_entityRepository);
    else
        Engine::Log::Error("AiCharacterAdapter " + GetGameObject().Name() + " has no registry to remove its body from");
    Engine::SceneManager::Destroy(&GetGameObject());
}

void AiCharacterAdapter::Reflect(Engine::TypeBuilder<AiCharacterAdapter>& b) { b.Base<BaseCharacterAdapter>(); }

} // namespace Core::Entity::Characters::Adapters
