#pragma once
// The spider head: walks on procedural legs; its throwing weapons throw with the spider strategy.
#include "Scripts/Core/Entity/Head/HeadContext.h"

#include "engine/ragdoll/ProceduralLegs.h"

namespace Core::Entity::Head {

class SpiderHeadContext : public HeadContext {
public:
    /// The legs it walks on (designer-set; may be empty).
    Engine::Handle<Engine::Ragdoll::ProceduralLegs> ProceduralLegs;

    static void Reflect(Engine::TypeBuilder<SpiderHeadContext>& b);
};

} // namespace Core::Entity::Head
