#include "engine/scene/Object.h"

#include "engine/core/EngineContext.h"

#include <atomic>
#include <vector>

namespace Engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

/// Where the generations of the next registry start, so that a handle kept from a dropped context
/// never names an object of a later one (each registry gets its own range of 2^16 reuses per slot).
std::atomic<std::uint32_t> g_nextEpoch{0};

struct Registry {
    std::uint32_t firstGeneration = ((g_nextEpoch++ & 0xffffu) << 16) | 1u;
    std::vector<Slot> slots{Slot{}}; // index 0 is never used
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
    // Every state that holds an object goes first.
    static constexpr int TEARDOWN_RANK = TeardownRank::Registry;
};

Registry& Reg() { return EngineContext::Current().Get<Registry>(); }

std::atomic<std::size_t> g_processLive{0};

ObjectId Allocate(Object* o) {
    auto& r = Reg();
    std::uint32_t index;
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.slots.size());
        r.slots.push_back(Slot{nullptr, r.firstGeneration});
    }
    r.slots[index].object = o;
    ++r.live;
    ++g_processLive;
    return ObjectId{index, r.slots[index].generation};
}

} // namespace

Object::Object() : _id(Allocate(this)) {}

Object::Object(const Object& other) : _name(other._name), _id(Allocate(this)) {}

Object::~Object() {
    auto& r = Reg();
    // An object outliving its context (held outside the scene) has no slot here to free.
    if (_id.Index >= r.slots.size() || r.slots[_id.Index].object != this) {
        --g_processLive;
        return;
    }
    auto& slot = r.slots[_id.Index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    r.free.push_back(_id.Index);
    --r.live;
    --g_processLive;
}

Object* Object::Find(ObjectId id) {
    if (id.Generation == 0) return nullptr;
    auto& r = Reg();
    if (id.Index >= r.slots.size()) return nullptr;
    const auto& slot = r.slots[id.Index];
    return slot.generation == id.Generation ? slot.object : nullptr;
}

std::size_t Object::LiveCount() { return Reg().live; }

std::size_t Object::ProcessLiveCount() { return g_processLive.load(); }

} // namespace Engine
