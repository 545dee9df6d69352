#pragma once
// The list of live drawables of one kind that the renderer walks each frame. A component holds an
// ActiveSet member, joins it when enabled and leaves when disabled or freed; copies never inherit it.
#include "engine/core/EngineContext.h"

#include <algorithm>
#include <vector>

namespace Engine::Render {

template <class T>
class ActiveSet {
public:
    ActiveSet() = default;
    ActiveSet(const ActiveSet&) {}
    ActiveSet& operator=(const ActiveSet&) { return *this; }
    ~ActiveSet() { Leave(); }

    void Join(T* self) {
        if (_self) return;
        _self = self;
        List().push_back(self);
    }
    void Leave() {
        if (!_self) return;
        auto& list = List();
        list.erase(std::remove(list.begin(), list.end(), _self), list.end());
        _self = nullptr;
    }
    /// Every member, in the order they joined.
    static const std::vector<T*>& Items() { return List(); }

private:
    struct ListSlot {
        std::vector<T*> value;
    };

    static std::vector<T*>& List() { return EngineContext::Current().Get<ListSlot>().value; }
    T* _self = nullptr;
};

} // namespace Engine::Render
