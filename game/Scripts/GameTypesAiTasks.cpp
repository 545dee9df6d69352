// The behaviour-tree leaf tasks of the AI and the AI body's input holder.
#include "Scripts/Core/Entity/Ai/AiActions/AbstractSelectItemAction.h"
#include "Scripts/Core/Entity/Ai/AiActions/AiAimStateAction.h"
#include "Scripts/Core/Entity/Ai/AiActions/AiAtAiTargetAimStateAction.h"
#include "Scripts/Core/Entity/Ai/AiActions/AiClearTargetAction.h"
#include "Scripts/Core/Entity/Ai/AiActions/AiShootAction.h"
#include "Scripts/Core/Entity/Ai/AiActions/CustomSeek.h"
#include "Scripts/Core/Entity/Ai/AiActions/CustomWander.h"
#include "Scripts/Core/Entity/Ai/AiActions/MoveToAiTarget.h"
#include "Scripts/Core/Entity/Ai/AiActions/SaveLastSeenPoint.h"
#include "Scripts/Core/Entity/Ai/AiActions/UseAiItemAction.h"
#include "Scripts/Core/Entity/Ai/AiItem/IAiItem.h"
#include "Scripts/Core/Entity/Ai/Conditions/AiTargetInItemDistance.h"
#include "Scripts/Core/Entity/Ai/Conditions/AiTargetIsActiveCondition.h"
#include "Scripts/Core/Entity/Ai/Conditions/AiTargetIsVisibleCondition.h"
#include "Scripts/Core/Entity/Ai/Conditions/BaseIsAliveCondition.h"
#include "Scripts/Core/Entity/Ai/Conditions/CanSeeAiTarget.h"
#include "Scripts/Core/Entity/Ai/Conditions/TargetIsActive.h"
#include "Scripts/Core/Entity/Ai/IAiTarget.h"
#include "Scripts/Core/InputSystem/AiInputProvider.h"
#include "Scripts/GameTypes.h"

#include "engine/bt/TaskRegistry.h"
#include "engine/scene/TypeRegistration.h"

namespace Game::Detail {

// Pairs each task class with a string equal to its class name without the namespace, so
// Conditions::CanSeeAiTarget is known as CanSeeAiTarget. Two classes of the same name in different
// namespaces would therefore need different strings. No call here uses the result of another, so
// the grouping is only for reading.
void RegisterAiTaskTypes() {
    using namespace Core::Entity::Ai;
    using Engine::Bt::TaskRegistry;

    // Conditions and actions go through the same Register call, which is given just a type and a
    // name. Nothing passed here marks a task as one or the other; that difference has to lie in
    // the task classes.
    TaskRegistry::Register<Conditions::AiTargetIsActiveCondition>("AiTargetIsActiveCondition");
    TaskRegistry::Register<Conditions::AiTargetIsVisibleCondition>("AiTargetIsVisibleCondition");
    TaskRegistry::Register<Conditions::AiTargetInItemDistance>("AiTargetInItemDistance");
    TaskRegistry::Register<Conditions::CanSeeAiTarget>("CanSeeAiTarget");
    // A different class from AiTargetIsActiveCondition despite the close name, so the two strings
    // must not be swapped.
    TaskRegistry::Register<Conditions::TargetIsActive>("TargetIsActive");
    // No include above is named after this condition or the next one, so search for the class name
    // and not for a file name.
    TaskRegistry::Register<Conditions::CharacterIsAliveCondition>("CharacterIsAliveCondition");
    TaskRegistry::Register<Conditions::HeadIsAliveCondition>("HeadIsAliveCondition");

    TaskRegistry::Register<AiActions::SaveLastSeenPoint>("SaveLastSeenPoint");
    // The two selecting tasks are registered under their own names; AbstractSelectItemAction,
    // whose header is included, gets no entry and cannot be named in a tree through this function.
    TaskRegistry::Register<AiActions::FirstSelectItemAction>("FirstSelectItemAction");
    TaskRegistry::Register<AiActions::PrioritySelectItemAction>("PrioritySelectItemAction");
    TaskRegistry::Register<AiActions::UseAiItemAction>("UseAiItemAction");
    TaskRegistry::Register<AiActions::AiAimStateAction>("AiAimStateAction");
    // Separate from AiAimStateAction above; a tree naming one does not get the other.
    TaskRegistry::Register<AiActions::AiAtAiTargetAimStateAction>("AiAtAiTargetAimStateAction");
    TaskRegistry::Register<AiActions::AiClearTargetAction>("AiClearTargetAction");
    TaskRegistry::Register<AiActions::AiShootAction>("AiShootAction");
    TaskRegistry::Register<AiActions::MoveToAiTarget>("MoveToAiTarget");
    TaskRegistry::Register<AiActions::CustomSeek>("CustomSeek");
    TaskRegistry::Register<AiActions::CustomWander>("CustomWander");

    // The one scene component in this function, hence TypeRegistry in place of TaskRegistry.
    Engine::TypeRegistry::RegisterComponent<Core::InputSystem::AiInputProvider>("AiInputProvider");
}

} // namespace Game::Detail
