#pragma once
// Screen markers with buttons: WorldSpaceButton has a main button and a ticket button (a plain use
// object uses only the main one); WorldSpaceSupplyBox adds the supply crate's count label and item icon.
#include "Scripts/Ui/Widget/ButtonWidget.h"
#include "Scripts/Ui/WorldSpaceUI.h"

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Ui {

class WorldSpaceButton : public WorldSpaceUI {
public:
    /// Null when the template gives none.
    Widget::ButtonWidget* Button() const { return _button.Get(); }
    Widget::ButtonWidget* TicketButton() const { return _ticketButton.Get(); }

    static void Reflect(Engine::TypeBuilder<WorldSpaceButton>& b);

private:
    Engine::Handle<Widget::ButtonWidget> _button;
    Engine::Handle<Widget::ButtonWidget> _ticketButton;
};

class WorldSpaceSupplyBox final : public WorldSpaceButton {
public:
    /// Null when the template gives none.
    Engine::UI::Label* Count() const { return _count.Get(); }
    Engine::UI::Image* Icon_holder() const { return _iconHolder.Get(); }

    static void Reflect(Engine::TypeBuilder<WorldSpaceSupplyBox>& b);

private:
    Engine::Handle<Engine::UI::Label> _count;
    Engine::Handle<Engine::UI::Image> _iconHolder;
};

} // namespace Ui
