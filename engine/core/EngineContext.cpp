#include "engine/core/EngineContext.h"

#include <atomic>

namespace Engine {
namespace {

std::atomic<std::size_t> g_live{0};

} // namespace

EngineContext::EngineContext() : _previous(_current) {
    _current = this;
    ++g_live;
}

EngineContext::~EngineContext() {
    _tearingDown = true;
    // Facades called from destructors act on this context until it is empty.
    EngineContext* const outer = _current;
    _current = this;
    while (DropNext()) {}
    _current = outer == this ? _previous : outer;
    --g_live;
}

std::size_t EngineContext::LiveCount() { return g_live.load(); }

std::size_t EngineContext::NextSlotId() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

EngineContext& EngineContext::Fallback() {
    // Never destroyed: what it holds may need facilities whose statics are gone at exit.
    static auto* fallback = new EngineContext();
    return *fallback;
}

void* EngineContext::Make(std::size_t id, void* object, void (*destroy)(void*), void (*teardown)(void*), int rank) {
    if (id >= _slots.size()) _slots.resize(id + 1);
    _slots[id] = Slot{object, destroy, teardown, rank};
    _order.push_back(id);
    return object;
}

bool EngineContext::DropNext() {
    if (_order.empty()) return false;
    // Lowest rank first; within a rank the latest made.
    std::size_t pick = _order.size() - 1;
    for (std::size_t i = _order.size(); i-- > 0;)
        if (_slots[_order[i]].rank < _slots[_order[pick]].rank) pick = i;
    const std::size_t id = _order[pick];
    Slot slot = _slots[id];
    slot.teardown(slot.object);
    // Teardown may have made slots; the pick stays valid as an id.
    slot.destroy(slot.object);
    _slots[id] = Slot{};
    std::erase(_order, id);
    return true;
}

} // namespace Engine
