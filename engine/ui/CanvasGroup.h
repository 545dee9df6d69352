#pragma once
// Settings that apply to an object and everything below it: an alpha multiplied into every colour,
// whether its widgets react, and whether its graphics can be hit at all. Nested groups multiply alpha
// and AND the two flags.
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Engine::UI {

class CanvasGroup final : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
    /// Whether buttons and input fields below react to pointers.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    /// Whether graphics below can be hit by pointers (false lets pointers through to what lies beneath).
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { _blocksRaycasts = v; }

    static void Reflect(TypeBuilder<CanvasGroup>& b);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

} // namespace Engine::UI
