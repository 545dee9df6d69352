#pragma once
// A selectable element of a view (for pointer or pad navigation over a screen's elements).
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace WirraUi {

class IUiElement {
public:
    virtual ~IUiElement() = default;
    virtual std::string Name() const = 0;
    virtual int Id() const = 0;
    /// Marks the element as the one under selection.
    virtual void Highlight() = 0;
    /// Returns it to its plain look.
    virtual void Reset() = 0;
};

/// Scene-component base of the elements.
class UiElement : public Engine::Component, public IUiElement {
public:
    std::string Name() const override { return GetGameObject().Name(); }
};

} // namespace WirraUi
