#pragma once
// Registering configuration assets in the container by their dynamic type: an asset type
// registered with RegisterAssetType can later be handed to a scope under all its interfaces
// without the caller knowing its class.
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/TypeRegistration.h"

#include <memory>
#include <string>

namespace Engine::Di {

inline constexpr const char* ASSET_INSTANCE_EXTENSION = "di.instanceAsImplementedInterfaces";

/// Registers an asset type for content and for RegisterAssetInstance.
template <class T>
TypeInfo& RegisterAssetType(const std::string& name) {
    TypeInfo& info = TypeRegistry::RegisterAsset<T>(name);
    info.Extensions[ASSET_INSTANCE_EXTENSION] = [](void* builder, std::shared_ptr<void> asset) {
        auto typed = std::dynamic_pointer_cast<T>(std::static_pointer_cast<Asset>(asset));
        if (typed)
            static_cast<ContainerBuilder*>(builder)->RegisterInstance(std::move(typed)).AsImplementedInterfaces();
    };
    return info;
}

/// Registers `asset` as an instance under every interface its class implements. Returns false
/// (and logs) when its type was not registered with RegisterAssetType.
bool RegisterAssetInstance(ContainerBuilder& builder, const std::shared_ptr<Asset>& asset);

} // namespace Engine::Di
