#pragma once
// A list of listeners a widget calls on one kind of event (a click, an edit). Listeners are runtime
// wiring of one widget instance: a copy (Instantiate) starts with no listeners.
#include "engine/core/Log.h"

#include <functional>
#include <utility>
#include <vector>

namespace Engine::UI {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    /// Adds a listener; returns an id for RemoveListener.
    int AddListener(Listener listener) {
        _listeners.push_back({++_nextId, std::move(listener)});
        return _nextId;
    }
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t ListenerCount() const { return _listeners.size(); }

    /// Calls every listener in the order added; one that throws is logged and the rest still run.
    /// Listeners added or removed during the call take effect from the next one.
    void Invoke(Args... args) const {
        const auto snapshot = _listeners;
        for (const auto& e : snapshot) {
            try {
                e.listener(args...);
            } catch (const std::exception& ex) {
                Log::Exception(ex, "UI event listener");
            }
        }
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> _listeners;
    int _nextId = 0;
};

} // namespace Engine::UI
