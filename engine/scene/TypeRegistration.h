/*
 * Builds a TypeInfo for a C++ type, with its reflected fields and type-erased functions to create,
 * clone or cast it, and hands it to the registry's Add. Code holding just a base pointer can then
 * work with the concrete type.
 */
#pragma once
// Registration of component and asset types (include where types are registered).
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace Engine {

template <class T>
TypeInfo& TypeRegistry::RegisterComponent(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
    TypeInfo info;
    info.Name = name;
    info.Type = typeid(T);
    info.Kind = TypeKind::Component;
    info.Fields = ReflectFields<T>();
    // Left unset for a type without a default constructor, so such a component still registers.
    if constexpr (std::is_default_constructible_v<T>) info.CreateComponent = [] { return std::make_unique<T>(); };
    if constexpr (std::is_copy_constructible_v<T>)
        info.CloneComponent = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
    // Casts to T before erasing to void*, so the address is that of the T object; a component of
    // another type gives null.
    info.ComponentSelf = [](Component* c) -> void* { return static_cast<void*>(dynamic_cast<T*>(c)); };
    return Add(std::move(info));
}

template <class T>
TypeInfo& TypeRegistry::RegisterAsset(const std::string& name) {
    static_assert(std::is_base_of_v<Asset, T>, "assets derive from Engine::Asset");
    TypeInfo info;
    info.Name = name;
    info.Type = typeid(T);
    info.Kind = TypeKind::Asset;
    info.Fields = ReflectFields<T>();
    info.CreateAsset = [] { return std::make_shared<T>(); };
    info.AssetSelf = [](Asset* a) -> void* { return static_cast<void*>(dynamic_cast<T*>(a)); };
    return Add(std::move(info));
}

} // namespace Engine
