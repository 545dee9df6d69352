#pragma once
// The action slots of a held item: each slot names a shared action asset (IEntityAction) with the
// caption and icon its on-screen button shows. The item binds the asset to itself on selection and on
// deselection (SetContext), so an asset always acts on the item selected last.
#include "Scripts/Core/Actions/ActionKey.h"

#include <string>

namespace Core::Entity {
class EntityContext;
}

namespace Core::Actions {

/// What a slot's button does to the item bound last.
class IEntityAction {
public:
    virtual ~IEntityAction() = default;
    /// The item was deselected (called right after SetContext with it).
    virtual void OnDeselect() = 0;
    /// The held state of the slot's button changed.
    virtual void OnInput(bool held) = 0;
    /// The slot's button was released.
    virtual void OnInputUp() = 0;
    /// The slot's button was pressed (before OnInput(true) of the same poll).
    virtual void OnInputDown() = 0;
    /// Binds the action to `context` until the next call.
    virtual void SetContext(Entity::EntityContext* context) = 0;
    /// The item bound last; null when none (or once it is destroyed).
    virtual Entity::EntityContext* CurrentContext() const = 0;
};

/// What a slot's button shows.
class IEntityActionData {
public:
    virtual ~IEntityActionData() = default;
    virtual const std::string& ActionName() const = 0;
    /// The icon's texture name; empty for none.
    virtual const std::string& Icon() const = 0;
};

/// One slot: its key, what its button shows and the action it runs.
class IEntityActionController {
public:
    virtual ~IEntityActionController() = default;
    virtual Actions::ActionKey ActionKey() const = 0;
    virtual const IEntityActionData& ActionData() const = 0;
    /// The shared action asset; null when the slot names none.
    virtual IEntityAction* EntityAction() const = 0;
};

} // namespace Core::Actions
