#pragma once
// A button widget with an outline image whose colour marks the chosen element. The outline stays
// enabled; only its colour changes.
#include "Scripts/Ui/Widget/ButtonWidget.h"

#include "engine/core/Math.h"

namespace Ui::Widget {

class OutlineButtonWidget : public ButtonWidget {
public:
    Engine::UI::Image* Outline() const { return _outline.Get(); }
    const Engine::Color& DefaultColor() const { return _defaultColor; }
    const Engine::Color& OutlineColor() const { return _outlineColor; }

    /// The outline takes OutlineColor.
    void SelectOutline();
    /// The outline takes DefaultColor.
    void DeselectOutline();

    static void Reflect(Engine::TypeBuilder<OutlineButtonWidget>& b);

private:
    Engine::Handle<Engine::UI::Image> _outline;
    Engine::Color _defaultColor{1, 1, 1, 0};
    Engine::Color _outlineColor{1, 1, 1, 1};
};

} // namespace Ui::Widget
