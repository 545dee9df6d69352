/*
 * Answers a leg's step event by drawing a clip, asking the body's audio service to play it, and
 * then placing the returned sound at the foot. Each check that fails ends the step without a
 * sound.
 */
#include "Scripts/Core/Entity/StepReceiver.h"

#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Services/AudioService.h"
#include "Scripts/Utils/Util.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace Core::Entity {

void StepReceiver::LegAnimatorStepEvent(const Engine::Ragdoll::LegStep& step) {
    EntityContext* body = _context.Get();
    // A missing body or audio service is passed over silently, unlike the clip problems below,
    // which are logged with the object's name.
    if (!body || !body->AudioService()) return;
    if (_clips.empty()) {
        Engine::Log::Error("The step receiver has no clips; no step sound is played", GetGameObject().Name());
        return;
    }
    const std::shared_ptr<Engine::Audio::AudioClip> clip = Utils::Util::GetRandom(_clips);
    if (!clip) {
        Engine::Log::Error("The step receiver drew an empty clip; no step sound is played", GetGameObject().Name());
        return;
    }
    Engine::Audio::SoundHandle handle;
    // The uid as text is the key, for example "12", so bodies with different uids do not block
    // each other's steps. A refused sound returns here, before the handle is used.
    if (!body->AudioService()->TryPlayQueueSound(clip, std::to_string(body->Uid()), STEP_COOLDOWN, handle)) return;
    handle.SetPosition(step.Position);
    handle.SetVolume(1);
    handle.SetSpatialBlend(1);
}

void StepReceiver::Reflect(Engine::TypeBuilder<StepReceiver>& b) {
    b.Field("_clips", &StepReceiver::_clips).Field("_context", &StepReceiver::_context);
}

} // namespace Core::Entity
