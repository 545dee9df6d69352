#pragma once
// A screen marker: a UI element that WorldSpaceUIService keeps over the screen point of a world
// object. Its owner sets Target and Offset, fills the widgets, and sets IsInactive once it no longer
// needs the marker, which sends it back to its pool.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Ui {

class WorldSpaceUI : public Engine::Component {
public:
    /// Added to the target's world position before it is projected.
    Engine::Vector3 Offset{0};
    /// The followed object; once it is destroyed the marker goes back to its pool.
    Engine::Handle<Engine::Transform> Target;
    /// Set by the owner when it no longer needs the marker.
    bool IsInactive = false;
    /// The pool the marker came from.
    std::string Key;

    /// Whether the marker is drawn and takes pointers (false while its target is behind the camera).
    bool IsShown() const { return !_hidden; }
    /// Hiding fades the marker's canvas group out and lets pointers through; showing again puts the
    /// group's own alpha and flags back, so a template's group settings survive.
    void SetShown(bool shown);

    static void Reflect(Engine::TypeBuilder<WorldSpaceUI>& b);

private:
    bool _hidden = false;
    float _shownAlpha = 1;
    bool _shownInteractable = true;
    bool _shownBlocksRaycasts = true;
};

} // namespace Ui
