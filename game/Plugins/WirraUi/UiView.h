#pragma once
// Views: the UI scene components that controllers show, hide and order under the canvas.
#include "Plugins/WirraUi/UiElement.h"

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/ScrollRect.h"

#include <vector>

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
} // namespace Engine

namespace WirraUi {

class IUiView {
public:
    virtual ~IUiView() = default;
    virtual bool IsShow() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual std::vector<IUiElement*> GetUiElements() const = 0;
    /// Draw order among the parent's children: 0 is drawn over every other.
    virtual void SetOrder(int index) = 0;
    /// Moves the view under `parent`, keeping its local layout.
    virtual void SetParent(Engine::Transform* parent) = 0;
    /// Destroys the view's scene object.
    virtual void Destroy() = 0;
};

/// The base view: showing activates its scene object, hiding deactivates it.
class UiView : public Engine::Component, public IUiView {
public:
    bool IsShow() const override { return _isShow; }
    void Show() override;
    void Hide() override;
    /// The elements under the view, hidden ones included.
    std::vector<IUiElement*> GetUiElements() const override;
    /// Moves to sibling index (parent's child count - 1 - index); a view without a parent stays.
    void SetOrder(int index) override;
    void SetParent(Engine::Transform* parent) override;
    void Destroy() override;

protected:
    virtual void OnShow() {}
    virtual void OnHide() {}

private:
    bool _isShow = false;
};

/// A view with a scroll area.
class UiMainPageView : public UiView {
public:
    Engine::UI::ScrollRect* Scroll() const { return _scroll.Get(); }

    static void Reflect(Engine::TypeBuilder<UiMainPageView>& b);

private:
    Engine::Handle<Engine::UI::ScrollRect> _scroll;
};

} // namespace WirraUi
