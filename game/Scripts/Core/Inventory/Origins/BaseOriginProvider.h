#pragma once
// Where a holder's weapons shoot and throw from. A scene component on the holder, named by its
// inventory's OriginProvider. Every answer may be null (an origin the content left unset); callers skip
// the shot then.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

#include <string>

namespace Core::Inventory::Items {
class ItemContext;
}

namespace Core::Inventory::Origins {

class BaseOriginProvider : public Engine::Component {
public:
    /// The origin named `id`.
    virtual Engine::Transform* GetOrigin(const std::string& id) = 0;
    /// The holder's fixed origin (effects are parented to it).
    virtual Engine::Transform* GetStaticOrigin() = 0;
    /// The origin a shot of `item` starts from (`aim` names the model origin of firearms).
    virtual Engine::Transform* GetOrigin(const std::string& aim, Items::ItemContext& item) = 0;

    static void Reflect(Engine::TypeBuilder<BaseOriginProvider>& b) {}
};

} // namespace Core::Inventory::Origins
