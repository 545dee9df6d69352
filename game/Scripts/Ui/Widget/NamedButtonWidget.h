#pragma once
// A button widget with a text label (the spawn menu's tabs and categories).
#include "Scripts/Ui/Widget/ButtonWidget.h"

#include "engine/ui/Label.h"

namespace Ui::Widget {

class NamedButtonWidget : public ButtonWidget {
public:
    Engine::UI::Label* Text() const { return _text.Get(); }

    static void Reflect(Engine::TypeBuilder<NamedButtonWidget>& b);

private:
    Engine::Handle<Engine::UI::Label> _text;
};

} // namespace Ui::Widget
