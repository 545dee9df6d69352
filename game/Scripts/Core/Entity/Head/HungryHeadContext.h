#pragma once
// The hungry head: catches and eats with its tongue, an AI item its controller's sensor preloads.
#include "Scripts/Core/Entity/Head/HeadContext.h"

namespace Core::Entity::Head {

class HungryHeadContext : public HeadContext {
public:
    Engine::Render::MeshRenderer* Tongue() const { return _tongue.Get(); }

    static void Reflect(Engine::TypeBuilder<HungryHeadContext>& b);

protected:
    /// Hides the tongue.
    void OnDeath() override;

private:
    Engine::Handle<Engine::Render::MeshRenderer> _tongue;
};

} // namespace Core::Entity::Head
