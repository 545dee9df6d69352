/*
 * Use and EndUse bracket one use and hand the specific work to the subclass through OnUse and
 * OnEnd. The end time stamped by EndUse feeds CurrentCooldown, which in turn lowers GetPriority.
 */
#include "Scripts/Core/Entity/Ai/AiItem/AbstractAiItem.h"

#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Factory/ObjectFactory.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Core::Entity::Ai::AiItem {

AbstractAiItem::AbstractAiItem(std::shared_ptr<Data::IAiItemData> data, EntityContext* owner)
    : _owner(owner), _aiItemData(std::move(data)) {}

// Kept out of the constructor because SetUid is virtual: called there, an override would not run.
void AbstractAiItem::Created() { SetUid(); }

void AbstractAiItem::SetUid() { _itemUid = Factory::ObjectFactory::GetNextUid(); }

void AbstractAiItem::Use(const std::shared_ptr<IAiTarget>& target) {
    _aiTarget = target;
    // Set before OnUse, so an OnUse that calls EndUse leaves the flag cleared.
    _inUse = true;
    OnUse(target);
}

void AbstractAiItem::EndUse(bool success) {
    // The cooldown counts from the end of a use, not its start.
    _usedInTime = Engine::Time::GameTime();
    _inUse = false;
    OnEnd(success);
}

float AbstractAiItem::CurrentCooldown() const {
    const float cooldown = _aiItemData ? _aiItemData->Cooldown() : 0;
    return std::max(cooldown - static_cast<float>(Engine::Time::GameTime() - _usedInTime), 0.0f);
}

float AbstractAiItem::GetPriority(const std::shared_ptr<IAiTarget>& target) {
    if (_disabled) return DISABLED_PRIORITY;
    const float constPriority = _aiItemData ? _aiItemData->ConstPriority() : 0;
    // Constant 10, range 5, target at 8 and 2 seconds of cooldown give 10 - 3 - 2 = 5, plus the
    // random share.
    return constPriority - GetDistancePriority(target) - CurrentCooldown() + Engine::Random::Value();
}

float AbstractAiItem::DistanceTo(const IAiTarget& target) const {
    EntityContext* owner = _owner.Get();
    Engine::Transform* main = owner ? owner->MainTransform() : nullptr;
    const Engine::Vector3 from = main ? main->Position() : Engine::Vector3(0);
    return Engine::Math::Distance(from, target.MovePoint());
}

float AbstractAiItem::GetDistancePriority(const std::shared_ptr<IAiTarget>& target) {
    if (!target) return 0;
    // Too near costs as much as too far: with range 5, distances 2 and 8 both cost 3.
    return std::abs(UseRange() - DistanceTo(*target));
}

} // namespace Core::Entity::Ai::AiItem
