/*
 * Goes from the agent's controller to the entity it currently drives and then to that entity's
 * health; the concrete conditions add just the entity type and the agent's name.
 */
#pragma once
// Whether the entity the agent controller drives exists and is not dead.
#include "Scripts/Core/Entity/Ai/Conditions/BaseAdapterCondition.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Head/HeadContext.h"

namespace Core::Entity::Ai::Conditions {

template <class T>
class BaseIsAliveCondition : public BaseAdapterCondition<T> {
protected:
    bool OnCheck() override {
        // The base class depends on T, so Controller() has to be reached through this->. No
        // controller, or one without an entity, ends as a null entity and answers false before
        // Health() is touched.
        auto* adapter = this->Controller();
        T* entity = adapter ? adapter->CurrentContext() : nullptr;
        return entity && !entity->Health().IsDeath();
    }
};

class CharacterIsAliveCondition : public BaseIsAliveCondition<Characters::CharacterContext> {
public:
    static void Describe(Engine::Bt::TaskBuilder<CharacterIsAliveCondition>& t) {
        DescribeAgent(t, "BaseCharacterAdapter");
    }
};

class HeadIsAliveCondition : public BaseIsAliveCondition<Head::HeadContext> {
public:
    static void Describe(Engine::Bt::TaskBuilder<HeadIsAliveCondition>& t) { DescribeAgent(t, "BaseHeadAdapter"); }
};

} // namespace Core::Entity::Ai::Conditions
