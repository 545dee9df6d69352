#pragma once
// A plain rig provider with an empty map of rigs; disposing it disposes every controller it holds.
#include "Scripts/Core/AnimationRigging/IRigProvider.h"

#include "engine/rx/IDisposable.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace Core::AnimationRigging {

class RigProvider : public IRigProvider, public Engine::Rx::IDisposable {
public:
    const std::map<std::string, std::shared_ptr<RigElementController>>& Rigs() const override { return _rigs; }
    /// Disposes every controller of the map.
    void Dispose() override;

    Engine::Handle<Engine::Transform> AimTarget;

private:
    std::map<std::string, std::shared_ptr<RigElementController>> _rigs;
};

} // namespace Core::AnimationRigging
