#pragma once
// Base of the widgets a pointer operates (buttons, input fields): interactable or not, and a colour
// block that tints the target graphic by state (normal, highlighted while a pointer is over it,
// pressed while a pointer holds it, disabled when not interactable here or through a CanvasGroup).
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

#include <cstdint>
#include <vector>

namespace Engine::UI {

/// Tints per state, each multiplied by ColorMultiplier.
struct ColorBlock {
    Color Normal{1, 1, 1, 1};
    Color Highlighted{0.96f, 0.96f, 0.96f, 1};
    Color Pressed{0.78f, 0.78f, 0.78f, 1};
    Color Disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float ColorMultiplier = 1;
    static void Reflect(TypeBuilder<ColorBlock>& b);
};

enum class SelectionState : std::uint8_t { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool v);
    /// Interactable itself, enabled on an active object, and not switched off by a CanvasGroup above.
    bool IsInteractable() const;
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& c);
    /// The graphic the colour block tints (the object's own graphic when unset).
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* g) { _targetGraphic = g; }
    SelectionState CurrentState() const { return _state; }

    /// The canvas groups' verdict, from each layout pass.
    void SetGroupInteractable(bool v);

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Selectable>& b);

protected:
    /// Recomputes the state from the pointers holding and hovering it, and tints the target graphic.
    void UpdateVisualState();

private:
    bool _interactable = true;
    ColorBlock _colors;
    Handle<Graphic> _targetGraphic;

    bool _groupInteractable = true;
    std::vector<int> _pressingPointers;
    std::vector<int> _hoveringPointers;
    SelectionState _state = SelectionState::Normal;
};

} // namespace Engine::UI
