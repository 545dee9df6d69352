/*
 * Registers an asset under its interfaces by looking up its runtime type and calling the
 * type-erased function that RegisterAssetType stored there.
 */
#include "engine/di/AssetRegistration.h"

#include "engine/core/Log.h"
#include "engine/scene/Reflection.h"

#include <typeindex>

namespace Engine::Di {

bool RegisterAssetInstance(ContainerBuilder& builder, const std::shared_ptr<Asset>& asset) {
    if (!asset) return false;
    const TypeInfo* info = TypeRegistry::Find(std::type_index(typeid(*asset)));
    if (!info) {
        Log::Error("Asset \"" + asset->Name() + "\" has a type the container does not know");
        return false;
    }
    auto it = info->Extensions.find(ASSET_INSTANCE_EXTENSION);
    if (it == info->Extensions.end()) {
        Log::Error("Asset type " + info->Name + " of \"" + asset->Name() + "\" cannot be registered by its interfaces");
        return false;
    }
    // The aliasing pointer shares ownership with the asset but carries its Asset address. The
    // stored function casts the void pointer back to Asset, so the address of a derived class
    // would not do.
    it->second(&builder, std::shared_ptr<void>(asset, static_cast<void*>(asset.get())));
    return true;
}

} // namespace Engine::Di
