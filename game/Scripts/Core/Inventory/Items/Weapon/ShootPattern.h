#pragma once
// Shot patterns: plain records kept inside pattern assets, each turning one trigger of a pattern gun
// into a sequence of shots over time. Rules every pattern follows:
// - An element reads the origin's current position and rotation and the direction transform's current
//   forward at the moment it is produced, so a volley follows a moving muzzle.
// - Elements are handed to the sink as they are produced; waits between them count game time and
//   resume in the frame update.
// - Cancelling the token (the weapon's destroy token) ends the sequence at its current wait: the task
//   ends canceled and no further element is produced. An origin or direction transform that is gone
//   ends the sequence quietly.
// - One pattern object is shared by every weapon that lists its asset, so side-by-side volleys share it.
#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <functional>

namespace Core::Inventory::Items::Weapon {

class ShootPattern {
public:
    /// One shot of a pattern.
    struct ProjectilePatternData {
        ProjectilePatternData(const Engine::Vector3& position, const Engine::Vector3& dir, bool shouldEffect)
            : Position(position), Dir(dir), ShouldEffect(shouldEffect) {}

        /// World start point.
        Engine::Vector3 Position;
        /// Flight direction before spread.
        Engine::Vector3 Dir;
        /// Play the shot effects for this element.
        bool ShouldEffect;
    };
    /// Receives each element as it is produced.
    using ElementSink = std::function<void(const ProjectilePatternData&)>;

    virtual ~ShootPattern() = default;

    /// Produces the pattern's elements from `origin` (start points) and `tDir` (forward) into `onElement`.
    virtual Engine::Async::Task<void> Shoot(Engine::Handle<Engine::Transform> origin,
                                            Engine::Handle<Engine::Transform> tDir,
                                            Engine::CancellationToken destroyCancellationToken,
                                            ElementSink onElement) = 0;

protected:
    /// An element at `origin`'s position plus its rotation applied to `localOffset`, along `tDir`'s forward;
    /// false when either transform is gone.
    static bool MakeElement(const Engine::Handle<Engine::Transform>& origin,
                            const Engine::Handle<Engine::Transform>& tDir, const Engine::Vector3& localOffset,
                            bool shouldEffect, const ElementSink& onElement);
};

} // namespace Core::Inventory::Items::Weapon
