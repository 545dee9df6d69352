#pragma once
// Scene components that fill the level when the play scene starts: each asks the adapter strategy
// factory once for what it describes. What they create belongs to the world; they keep no reference.
#include "Scripts/Core/Factory/IAdapterStrategyFactory.h"

#include "engine/scene/Component.h"

namespace Common::SpawnPoint {

class SpawnPoint : public Engine::Component {
public:
    /// Creates the point's object; called once, in the start phase, in the sandbox initializer's order.
    virtual void Create(Core::Factory::IAdapterStrategyFactory& factory) = 0;
};

} // namespace Common::SpawnPoint
