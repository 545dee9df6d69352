#pragma once
// The records of one visit: what the query hit (InteractionCallMeta) and what the visitor answered
// (InteractionResultMeta), with the four shared answers.
#include "engine/core/Math.h"

namespace Core::Entity::InteractionLogic {

/// The hit being visited. Passed by reference; a visitor may rewrite Point.
struct InteractionCallMeta {
    /// World point of the hit.
    Engine::Vector3 Point{0};
    /// Surface normal at the hit.
    Engine::Vector3 Normal{0};
    /// Distance along the query.
    float Distance = 0;
};

/// A visitor's answer.
struct InteractionResultMeta {
    constexpr InteractionResultMeta() = default;
    constexpr InteractionResultMeta(bool interacted, bool hitBlock) : Interacted(interacted), HitBlock(hitBlock) {}

    /// Something acted: the walk over an entity's or collider's slots ends here.
    bool Interacted = false;
    /// The query stops here (a sphere-cast visit ends, a bullet stops).
    bool HitBlock = false;
    /// An overlap query does not remember the interactable, so its other colliders are visited too.
    bool DontCache = false;

    constexpr bool operator==(const InteractionResultMeta&) const = default;
};

/// The shared answers.
struct StaticInteractionResultMeta {
    /// Nothing happened; look further.
    static constexpr InteractionResultMeta Default{false, false};
    /// Acted; the query stops here.
    static constexpr InteractionResultMeta InteractedBlocked{true, true};
    /// Acted; the query goes on through.
    static constexpr InteractionResultMeta InteractedPassed{true, false};
    /// Blocks without acting (returned by nobody).
    static constexpr InteractionResultMeta Blocked{false, true};
};

} // namespace Core::Entity::InteractionLogic
