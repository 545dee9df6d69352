#pragma once
// The AI controller of a head monster, made by the AI head factory together with its head. Its
// behaviour tree, target selector, inventory sensor and flying movement join it with the AI.
#include "Scripts/Core/Entity/Head/BaseHeadAdapter.h"

namespace Core::Entity::Head {

class AiHeadAdapter : public BaseHeadAdapter {
public:
    /// Links head and controller both ways and hangs the head under the controller, keeping its
    /// world pose, so the head goes when the controller's object does.
    void SetEntityContext(HeadContext* head) override;

    static void Reflect(Engine::TypeBuilder<AiHeadAdapter>& b);
};

} // namespace Core::Entity::Head
