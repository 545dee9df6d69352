#pragma once
// The controller of the spider head, which keeps its head typed as a spider.
#include "Scripts/Core/Entity/Head/AiHeadAdapter.h"

namespace Core::Entity::Head {

class SpiderHeadContext;

class SpiderAiHeadAdapter : public AiHeadAdapter {
public:
    /// The bound spider head; null before binding, after it is gone or when the head is no spider.
    SpiderHeadContext* CurrentSpider() const;

    static void Reflect(Engine::TypeBuilder<SpiderAiHeadAdapter>& b);

private:
    /// Designer-set; not used.
    float _rotationSpeed = 5;
};

} // namespace Core::Entity::Head
