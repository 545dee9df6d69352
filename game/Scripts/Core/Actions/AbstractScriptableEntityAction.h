#pragma once
// The shared item-action assets. One asset serves every item whose action table names it and acts on
// the item bound last (SetContext on selection and deselection). It keeps one InnerSettings record per
// bound item: whether that item's button is held now. A record goes when its item is destroyed
// (ForgetContext, called by the item) and all of them when the play scene ends (Dispose), so the
// assets, which outlive scenes, hold nothing of an old scene.
#include "Scripts/Core/Actions/IEntityAction.h"
#include "Scripts/Core/Entity/EntityContext.h"

#include "engine/core/Errors.h"
#include "engine/core/IInjectable.h"
#include "engine/di/Implements.h"
#include "engine/scene/Asset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Core::Actions {

class AbstractScriptableEntityAction : public Engine::Asset, public IEntityAction, public Engine::IInjectable {
public:
    /// Per bound item.
    struct InnerSettings {
        /// The slot's button is held now.
        bool LastInput = false;
    };

    /// Adds a record for the item (an existing one stays) and binds it.
    void SetContext(Entity::EntityContext* context) override;
    Entity::EntityContext* CurrentContext() const override { return _currentContext.Get(); }
    /// The records by item uid.
    const std::unordered_map<std::uint32_t, InnerSettings>& Settings() const { return _settings; }
    /// The record of the item bound now; null when none is bound.
    InnerSettings* CurrentSettings();
    /// Drops the record of the item `uid` and unbinds it when it is the bound one.
    void ForgetContext(std::uint32_t uid);

    /// The action's service fields; none in the base.
    void Inject(Engine::Di::IObjectResolver&) override {}
    /// Called when the play scene starts, after Inject.
    virtual void Initialize() {}
    /// Called when the play scene ends: forgets every record and the bound item. Overrides call it.
    virtual void Dispose();

protected:
    /// An item of the wrong class was bound: InvalidCastException naming the action and the item.
    [[noreturn]] void ThrowWrongItem(Entity::EntityContext& context, const char* expected) const;

    Engine::Handle<Entity::EntityContext> _currentContext;
    std::unordered_map<std::uint32_t, InnerSettings> _settings;
};

/// An action that drives items of class T (a firearm, a melee weapon...).
template <class T>
class GenericEntityAction : public AbstractScriptableEntityAction {
public:
    /// As the base, then keeps the item as a T; an item of another class is a programming error.
    void SetContext(Entity::EntityContext* context) override {
        T* typed = nullptr;
        if (context) {
            typed = dynamic_cast<T*>(context);
            if (!typed) ThrowWrongItem(*context, typeid(T).name());
        }
        AbstractScriptableEntityAction::SetContext(context);
        _typedContext = typed;
    }
    /// The bound item as a T; null when none is bound or it is destroyed.
    T* Context() const { return _typedContext.Get(); }
    void Dispose() override {
        AbstractScriptableEntityAction::Dispose();
        _typedContext.Reset();
    }

protected:
    Engine::Handle<T> _typedContext;
};

/// The list of every action asset, initialised when the play scene starts.
class IScriptableActionsData {
public:
    virtual ~IScriptableActionsData() = default;
    virtual const std::vector<std::shared_ptr<AbstractScriptableEntityAction>>& Actions() const = 0;
};

class ScriptableActionsData final : public Engine::Asset, public Engine::Di::Implements<IScriptableActionsData> {
public:
    const std::vector<std::shared_ptr<AbstractScriptableEntityAction>>& Actions() const override {
        return _abstractScriptableEntityActions;
    }
    static void Reflect(Engine::TypeBuilder<ScriptableActionsData>& b);

    std::vector<std::shared_ptr<AbstractScriptableEntityAction>> _abstractScriptableEntityActions;
};

} // namespace Core::Actions
