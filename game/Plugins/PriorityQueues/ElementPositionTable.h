#pragma once
// The mapped binary heap's element-to-positions map, kept in step with the heap's storage.
//
// Each distinct element owns one slot of an open-addressing hash table (linear probing, at most
// half full, backward-shift deletion, so no tombstones). A slot holds the element, its positions
// as a list whose first entry sits in the slot itself, and the rest, only while equal elements are
// queued, in a spare list. Beside the table runs one slot number per heap position, so that moving
// elements between positions never hashes: exchanging two distinct elements rewrites two ints.
// Hashing happens only when an element is added, looked up, or its last position leaves.
//
// The position lists behave as plain lists: an added position goes to the end, a removed one is
// taken out where it stands, and the first entry is what `FirstPosition` gives.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace PriorityQueues {

template <class T, class Hash, class Equal>
class ElementPositionTable {
public:
    /// True when an element equal to `element` sits at some position.
    bool Contains(const T& element) const { return Find(element) != NONE; }

    /// The first entry of the element's position list; -1 when it has no position.
    int FirstPosition(const T& element) const {
        const std::size_t slot = Find(element);
        return slot == NONE ? -1 : _slots[slot].First;
    }

    /// Records `element` at `position`, the new end of the storage.
    void Add(const T& element, int position) {
        const std::size_t hash = Mix(Hash{}(element));
        std::size_t slot = Home(hash);
        const Equal equal{};
        while (_slots[slot].Key) {
            if (_slots[slot].Mixed == hash && equal(*_slots[slot].Key, element)) {
                Append(_slots[slot], position);
                _slotOf.push_back(static_cast<std::uint32_t>(slot));
                return;
            }
            slot = (slot + 1) & _mask;
        }
        Slot& fresh = _slots[slot];
        fresh.Key.emplace(element);
        fresh.Mixed = hash;
        fresh.First = position;
        _slotOf.push_back(static_cast<std::uint32_t>(slot));
        if (++_used * 2 > _slots.size()) Grow();
    }

    /// The elements at positions i and j changed places.
    void Exchange(int i, int j) {
        const std::uint32_t a = _slotOf[i];  // the element that was at i, now at j
        const std::uint32_t b = _slotOf[j];
        _slotOf[i] = b;
        _slotOf[j] = a;
        Slot& slotA = _slots[a];
        Slot& slotB = _slots[b];
        if (a != b && slotA.More == NO_LIST && slotB.More == NO_LIST) {
            slotA.First = j;
            slotB.First = i;
            return;
        }
        EraseOne(slotA, i);
        EraseOne(slotB, j);
        Append(slotA, j);
        Append(slotB, i);
    }

    /// The last position, `position`, left the storage: it leaves its element's list, and the
    /// element leaves the table once it has no position.
    void RemoveLast(int position) {
        const std::size_t slot = _slotOf[position];
        _slotOf.pop_back();
        EraseOne(_slots[slot], position);
        if (_slots[slot].First == -1) Vacate(slot);
    }

    void Clear() {
        for (Slot& slot : _slots) slot = Slot{};
        _slotOf.clear();
        _spareLists.clear();
        _freeSpareLists.clear();
        _used = 0;
    }

    /// Room for `count` distinct elements without growing.
    void Reserve(std::size_t count) {
        while (count * 2 > _slots.size()) Grow();
        _slotOf.reserve(count);
    }

    /// Number of distinct elements.
    std::size_t Size() const { return _used; }

    /// The map as element to positions, list order kept; for checks, not for the hot path.
    template <class Map>
    Map Snapshot() const {
        Map map;
        for (const Slot& slot : _slots) {
            if (!slot.Key) continue;
            std::vector<int>& positions = map[*slot.Key];
            positions.push_back(slot.First);
            if (slot.More != NO_LIST) {
                const std::vector<int>& more = _spareLists[slot.More];
                positions.insert(positions.end(), more.begin(), more.end());
            }
        }
        return map;
    }

private:
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    static constexpr int NO_LIST = -1;
    static constexpr std::size_t INITIAL_SLOTS = 16;

    struct Slot {
        std::optional<T> Key;  // engaged while the slot is in use
        std::size_t Mixed = 0;  // Mix of the element's hash
        int First = -1;        // first entry of the position list
        int More = NO_LIST;    // index of the rest of the list in _spareLists
    };

    /// Spreads a hash over all bits (a plain pointer or int hash leaves the low bits patterned).
    static std::size_t Mix(std::size_t hash) {
        std::uint64_t h = static_cast<std::uint64_t>(hash) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h ^ (h >> 32));
    }

    std::size_t Home(std::size_t hash) const { return hash & _mask; }

    std::size_t Find(const T& element) const {
        const std::size_t hash = Mix(Hash{}(element));
        const Equal equal{};
        for (std::size_t slot = Home(hash); _slots[slot].Key; slot = (slot + 1) & _mask) {
            if (_slots[slot].Mixed == hash && equal(*_slots[slot].Key, element)) return slot;
        }
        return NONE;
    }

    void Append(Slot& slot, int position) {
        if (slot.First == -1) {
            slot.First = position;
            return;
        }
        if (slot.More == NO_LIST) {
            if (_freeSpareLists.empty()) {
                slot.More = static_cast<int>(_spareLists.size());
                _spareLists.emplace_back();
            } else {
                slot.More = _freeSpareLists.back();
                _freeSpareLists.pop_back();
            }
        }
        _spareLists[slot.More].push_back(position);
    }

    /// Takes one occurrence of `position` out of the slot's list.
    void EraseOne(Slot& slot, int position) {
        if (slot.More == NO_LIST) {
            slot.First = -1;  // the only entry
            return;
        }
        std::vector<int>& more = _spareLists[slot.More];
        if (slot.First == position) {
            slot.First = more.front();
            more.erase(more.begin());
        } else {
            for (auto it = more.begin(); it != more.end(); ++it) {
                if (*it == position) {
                    more.erase(it);
                    break;
                }
            }
        }
        if (more.empty()) {
            _freeSpareLists.push_back(slot.More);
            slot.More = NO_LIST;
        }
    }

    /// Points every position of the element in `slot` at that slot.
    void Repoint(std::size_t slot) {
        const Slot& s = _slots[slot];
        _slotOf[s.First] = static_cast<std::uint32_t>(slot);
        if (s.More != NO_LIST) {
            for (int position : _spareLists[s.More]) _slotOf[position] = static_cast<std::uint32_t>(slot);
        }
    }

    /// Empties a slot, shifting back the entries of its probe run that may move closer to home.
    void Vacate(std::size_t hole) {
        std::size_t next = hole;
        while (true) {
            next = (next + 1) & _mask;
            if (!_slots[next].Key) break;
            const std::size_t home = Home(_slots[next].Mixed);
            // The entry at `next` stays when its home lies cyclically in (hole, next].
            const bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
            if (stays) continue;
            _slots[hole] = std::move(_slots[next]);
            Repoint(hole);
            hole = next;
        }
        _slots[hole] = Slot{};
        --_used;
    }

    /// Doubles the table and places every element again.
    void Grow() {
        std::vector<Slot> old = std::move(_slots);
        _slots.assign(old.empty() ? INITIAL_SLOTS : old.size() * 2, Slot{});
        _mask = _slots.size() - 1;
        for (Slot& entry : old) {
            if (!entry.Key) continue;
            std::size_t slot = Home(entry.Mixed);
            while (_slots[slot].Key) slot = (slot + 1) & _mask;
            _slots[slot] = std::move(entry);
            Repoint(slot);
        }
    }

    std::vector<Slot> _slots = std::vector<Slot>(INITIAL_SLOTS);
    std::size_t _mask = INITIAL_SLOTS - 1;
    std::size_t _used = 0;
    std::vector<std::uint32_t> _slotOf;           // heap position -> slot of its element
    std::vector<std::vector<int>> _spareLists;    // the positions after the first, of elements queued twice or more
    std::vector<int> _freeSpareLists;             // spare lists not in use, for reuse
};

} // namespace PriorityQueues
