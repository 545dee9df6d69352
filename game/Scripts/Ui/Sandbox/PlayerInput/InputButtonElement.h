#pragma once
// The HUD's action buttons. Each element of the player input view stands for one touch button of the
// canvas's control panel, found there by its object name when the element is injected: pressing the
// touch button reaches the held item through the named inputs, not through the element. The element
// only shows and hides its touch button and puts the bound action's icon on the button's "Icon" image.
#include "Scripts/Core/Actions/ActionKey.h"
#include "Scripts/Core/Actions/IEntityAction.h"

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAnimator.h"
#include "engine/ui/touch/TouchButton.h"

#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Core::Entity::Characters {
class CharacterContext;
}
namespace Core::Entity::Characters::Adapters {
class PlayerCharacterAdapter;
}
namespace Core::Inventory::Items {
class ItemContext;
}

namespace Ui::Sandbox::PlayerInput {

/// One HUD button for an action slot.
class InputButtonElement : public Engine::Component {
public:
    /// The slot the button stands for.
    Core::Actions::ActionKey ButtonKey = Core::Actions::ActionKey::MainAction;
    /// The player's controller, set by the HUD controller before Init.
    Engine::Handle<Core::Entity::Characters::Adapters::PlayerCharacterAdapter> PlayerAdapter;

    /// The player's body changed (null: no body).
    virtual void OnContextChanged(Core::Entity::Characters::CharacterContext* context) = 0;
    /// Binds the slot whose icon the button shows.
    virtual void SetUp(const Core::Actions::IEntityActionController& action) = 0;
    virtual void Hide() = 0;
    virtual void Show(Core::Inventory::Items::ItemContext* selectedItem) = 0;
    /// Called once after PlayerAdapter is set and the element injected.
    virtual void Init() {}

    static void Reflect(Engine::TypeBuilder<InputButtonElement>& b);
};

/// An element over one touch button of the control panel.
class TactylInputActionButton : public InputButtonElement {
public:
    /// The child image of the touch button that shows the action's icon.
    static constexpr const char* ICON_CHILD = "Icon";

    /// The touch button, its sprite animator and its icon image; null until bound (or once gone).
    Engine::UI::Touch::TouchButton* ControlButton() const { return _controlButton.Get(); }
    Engine::UI::SpriteAnimator* ControlButtonAnimator() const { return _controlButtonAnimator.Get(); }
    Engine::UI::Image* IconImg() const { return _iconImg.Get(); }
    /// The slot bound last; null before the first SetUp.
    const Core::Actions::IEntityActionController* EntityActionData() const { return _entityActionData; }
    Core::Entity::Characters::CharacterContext* CharacterContext() const;
    /// The panel's touch button this element stands for (its object name).
    const std::string& ControlButtonName() const { return _controlButtonName; }
    void SetControlButtonName(std::string name) { _controlButtonName = std::move(name); }

    void OnContextChanged(Core::Entity::Characters::CharacterContext* context) override;
    /// Keeps the slot; its icon, when it has one, replaces the button's icon.
    void SetUp(const Core::Actions::IEntityActionController& action) override;
    /// Hides the touch button and the icon.
    void Hide() override;
    /// Shows the touch button (with its animation) and the icon.
    void Show(Core::Inventory::Items::ItemContext* selectedItem) override;

    /// Binds the touch button of ControlButtonName on the canvas's control panel; logs when it is missing.
    void Inject(Engine::Di::IObjectResolver& resolver) override;

    static void Reflect(Engine::TypeBuilder<TactylInputActionButton>& b);

protected:
    void HideButton();
    void ShowButton();

private:
    std::string _controlButtonName;
    Engine::Handle<Engine::UI::Touch::TouchButton> _controlButton;
    Engine::Handle<Engine::UI::SpriteAnimator> _controlButtonAnimator;
    Engine::Handle<Engine::UI::Image> _iconImg;
    /// Points into the action table of an item or of the view; both outlive the binding.
    const Core::Actions::IEntityActionController* _entityActionData = nullptr;
    Engine::Handle<Core::Entity::Characters::CharacterContext> _characterContext;
};

/// A button beside the item's own: it follows the body, the aim or the view instead of the item.
class AdditionalInputActionButton : public TactylInputActionButton {
public:
    /// Whether the button's action makes sense for `item`.
    virtual bool IsValidAction(Core::Inventory::Items::ItemContext* item) const = 0;
};

} // namespace Ui::Sandbox::PlayerInput
