#include "engine/scene/Object.h"

#include <vector>

namespace Engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}}; // index 0 is never used
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
};

Registry& Reg() {
    static Registry r;
    return r;
}

ObjectId Allocate(Object* o) {
    auto& r = Reg();
    std::uint32_t index;
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
    }
    r.slots[index].object = o;
    ++r.live;
    return ObjectId{index, r.slots[index].generation};
}

} // namespace

Object::Object() : _id(Allocate(this)) {}

Object::Object(const Object& other) : _name(other._name), _id(Allocate(this)) {}

Object::~Object() {
    auto& r = Reg();
    auto& slot = r.slots[_id.Index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    r.free.push_back(_id.Index);
    --r.live;
}

Object* Object::Find(ObjectId id) {
    if (id.Generation == 0) return nullptr;
    auto& r = Reg();
    if (id.Index >= r.slots.size()) return nullptr;
    const auto& slot = r.slots[id.Index];
    return slot.generation == id.Generation ? slot.object : nullptr;
}

std::size_t Object::LiveCount() { return Reg().live; }

} // namespace Engine
