#pragma once
// Named origins of a head or a multi-barrel holder. An empty Origins list is a content error reported at
// load; at run time such a provider logs once and answers null.
#include "Scripts/Core/Inventory/Origins/BaseOriginProvider.h"

#include "engine/scene/Object.h"

#include <string>
#include <vector>

namespace Core::Inventory::Origins {

struct TransformPair {
    std::string Id;
    Engine::Handle<Engine::Transform> Transform;
    static void Reflect(Engine::TypeBuilder<TransformPair>& b);
};

class GenericOriginProvider final : public BaseOriginProvider {
public:
    /// The first pair named `id`; none: the warning "Origin not found: " + id and the first pair's.
    Engine::Transform* GetOrigin(const std::string& id) override;
    /// The first pair's.
    Engine::Transform* GetStaticOrigin() override;
    Engine::Transform* GetOrigin(const std::string&, Items::ItemContext&) override { return GetStaticOrigin(); }

    std::vector<TransformPair> Origins;

    /// Reports an empty Origins list.
    static void Check(const GenericOriginProvider& provider, Engine::ILoadContext& ctx);
    static void Reflect(Engine::TypeBuilder<GenericOriginProvider>& b);

private:
    bool _reportedEmpty = false;
};

} // namespace Core::Inventory::Origins
