/*
 * Keeps a list of enabled touch controls and lets each write into the input frame when sampled.
 * The list belongs to one source object held by the current engine context, so registering,
 * installing and sampling must happen under the same context to meet. Controls can register before
 * the source is installed.
 */
#include "engine/ui/touch/TouchInputSource.h"

#include "engine/core/EngineContext.h"
#include "engine/scene/Component.h"

#include <algorithm>

namespace Engine::UI::Touch {

namespace {

struct TouchSlot {
    const std::shared_ptr<TouchInputSource> source = std::make_shared<TouchInputSource>();
};

} // namespace

const std::shared_ptr<TouchInputSource>& TouchInputSource::Instance() {
    return EngineContext::Current().Get<TouchSlot>().source;
}

void TouchInputSource::Install() {
    // Removing first keeps a repeated call from sampling each control twice.
    Input::Controls::RemoveSource(Instance());
    Input::Controls::AddSource(Instance());
}

void TouchInputSource::Uninstall() { Input::Controls::RemoveSource(Instance()); }

void TouchInputSource::Register(Component& control) {
    auto& list = Instance()->_controls;
    const Handle<Component> h(&control);
    if (std::find(list.begin(), list.end(), h) == list.end()) list.push_back(h);
}

void TouchInputSource::Unregister(Component& control) {
    auto& list = Instance()->_controls;
    // Dead handles are swept out along the way.
    std::erase_if(list, [&](const Handle<Component>& h) { return h.Id() == control.Id() || !h; });
}

std::size_t TouchInputSource::ControlCount() {
    auto& list = Instance()->_controls;
    return static_cast<std::size_t>(
        std::count_if(list.begin(), list.end(), [](const Handle<Component>& h) { return h.IsAlive(); }));
}

void TouchInputSource::AddAxis(Input::RawInputFrame& frame, const std::string& name, float value) {
    // Leaving early also avoids creating an axis entry for a control at rest.
    if (name.empty() || value == 0) return;
    frame.Axes[name] += value;
}

void TouchInputSource::Sample(long long, Input::RawInputFrame& frame) {
    std::erase_if(_controls, [](const Handle<Component>& h) { return !h; });
    // WriteInput must not register or unregister controls, as that would change the list during
    // this loop.
    for (const auto& h : _controls)
        if (auto* control = dynamic_cast<ITouchControl*>(h.Get())) control->WriteInput(frame);
}

} // namespace Engine::UI::Touch
