#pragma once
// The mapped binary heap's element-to-positions map, kept in step with the heap's storage.
//
// Each distinct element owns one record: its positions, and its place in an open-addressing hash
// table (linear probing, at most an eighth full, backward-shift deletion, so no tombstones) whose
// slots hold only a record number and 32 bits of the element's hash, 8 bytes each, so probing and
// shifting stay in the table and in cache. Each record knows its slot, so an element's last
// position leaving costs no probe. A record keeps no copy of its element: the element at any of its
// positions is equal to it, so lookups compare against the storage, which the caller passes in.
//
// The positions are a list whose first entry sits in the record itself and whose rest, only while
// equal elements are queued, sits in a spare list. Beside the heap runs one record number per heap
// position, so moving an element between positions never hashes: moving an element queued once
// rewrites two ints, in arrays about as large as the heap. Hashing happens only when an element is
// added, looked up, or its last position leaves. The record fields live in arrays of their own, so
// the one a sift writes (the first position) is packed densely.
//
// The position lists behave as plain lists: an added position goes to the end, a removed one is
// taken out where it stands, and the first entry is what `FirstPosition` gives.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace PriorityQueues {

template <class T, class Hash, class Equal>
class ElementPositionTable {
public:
    /// The moves of a sift while `AllSingle()`, through pointers the sift loop keeps in registers;
    /// valid while no record or position is added.
    class SingleMoves {
    public:
        SingleMoves(std::uint32_t* recordOf, int* first) : _recordOf(recordOf), _first(first) {}
        /// The element at `from`, queued once, moved to `to`.
        [[gnu::always_inline]] void Moved(std::size_t from, std::size_t to) {
            const std::uint32_t record = _recordOf[from];
            _recordOf[to] = record;
            _first[record] = static_cast<int>(to);
        }
        /// The element of `record`, queued once, now sits at `position`.
        [[gnu::always_inline]] void Placed(std::uint32_t record, std::size_t position) {
            _recordOf[position] = record;
            _first[record] = static_cast<int>(position);
        }

    private:
        std::uint32_t* _recordOf;
        int* _first;
    };
    /// The moves of a sift while `AllSingle()`.
    SingleMoves Single() { return SingleMoves(_recordOf.data(), _first.data()); }

    /// True when an element equal to `element` sits at some position of `heap`.
    bool Contains(const T& element, const T* heap) const { return Find(element, heap) != NONE; }

    /// The first entry of the element's position list; -1 when it has no position.
    int FirstPosition(const T& element, const T* heap) const {
        const std::uint32_t record = Find(element, heap);
        return record == NONE ? -1 : _first[record];
    }

    /// Records `element` at `position`, the new end of the storage; `heap` holds the positions
    /// before it.
    [[gnu::always_inline]] void Add(const T& element, int position, const T* heap) {
        const std::size_t hash = Mix(Hash{}(element));
        std::size_t slot = Home(hash);
        const Equal equal{};
        while (_table[slot] != EMPTY) [[unlikely]] {
                const std::uint32_t record = RecordOf(_table[slot]);
                if (HashOf(_table[slot]) == static_cast<std::uint32_t>(hash) && equal(heap[_first[record]], element)) {
                    Append(record, position);
                    SetRecordOf(position, record);
                    return;
                }
                slot = (slot + 1) & _mask;
            }
        const std::uint32_t record = _freeRecord;
        if (record == NONE) [[unlikely]] {
            AddWithNewRecord(static_cast<std::uint32_t>(hash), slot, position);
            return;
        }
        _freeRecord = static_cast<std::uint32_t>(_first[record]);
        Place(record, static_cast<std::uint32_t>(hash), slot, position);
    }

    /// The elements at positions i and j changed places.
    void Exchange(int i, int j) {
        const std::uint32_t a = _recordOf[i]; // the element that was at i, now at j
        const std::uint32_t b = _recordOf[j];
        _recordOf[i] = b;
        _recordOf[j] = a;
        if (a != b && _more[a] == NO_LIST && _more[b] == NO_LIST) {
            _first[a] = j;
            _first[b] = i;
            return;
        }
        EraseOne(a, i);
        EraseOne(b, j);
        Append(a, j);
        Append(b, i);
    }

    /// The last position, `position`, left the storage: it leaves its element's list, and the
    /// element leaves the table once it has no position.
    void RemoveLast(int position) { Vacated(position); }

    /// The element at `position` left it: the position leaves its list, and the element the table
    /// once it has no position.
    [[gnu::always_inline]] void Vacated(int position) {
        const std::uint32_t record = _recordOf[position];
        if (_more[record] != NO_LIST) [[unlikely]] {
            EraseOne(record, position);
            if (_first[record] != -1) return;
        }
        Forget(record);
    }

    /// Asks for the cache line of a record's table slot, ahead of `Release`.
    void PrefetchSlot(std::uint32_t record) const { __builtin_prefetch(&_table[_slotOf[record]], 1); }

    /// The element of `record`, queued once, is no longer queued: it leaves the table and its
    /// record is freed. Its former position has been accounted for by the caller.
    [[gnu::always_inline]] void Release(std::uint32_t record) { Forget(record); }

    /// The element at `from` moved to `to`, which was free: `from` leaves its list, `to` joins it.
    [[gnu::always_inline]] void Moved(std::ptrdiff_t from, std::ptrdiff_t to) {
        const std::uint32_t record = _recordOf[from];
        _recordOf[to] = record;
        if (_more[record] == NO_LIST) [[likely]] {
            _first[record] = static_cast<int>(to);
            return;
        }
        MovedInList(record, static_cast<int>(from), static_cast<int>(to));
    }

    /// True while no element sits at more than one position: every list then has one entry, and
    /// any order of moves leaves the same map.
    bool AllSingle() const { return _spareListsInUse == 0; }

    /// The record of the element at `position`.
    std::uint32_t RecordAt(std::size_t position) const { return _recordOf[position]; }

    void Clear() {
        std::fill(_table.begin(), _table.end(), EMPTY);
        _first.clear();
        _more.clear();
        _slotOf.clear();
        _freeRecord = NONE;
        _spareLists.clear();
        _freeSpareLists.clear();
        _spareListsInUse = 0;
    }

    /// Room for `count` distinct elements without growing.
    void Reserve(std::size_t count) {
        while (count * LOAD_DIVISOR > _table.size()) Grow();
        _first.reserve(count);
        _more.reserve(count);
        _slotOf.reserve(count);
        if (_recordOfSize < count) ResizeRecordOf(count);
    }

    /// The map as element to positions, list order kept; for checks, not for the hot path.
    template <class Map>
    Map Snapshot(const T* heap) const {
        Map map;
        for (const std::uint64_t entry : _table) {
            if (entry == EMPTY) continue;
            const std::uint32_t record = RecordOf(entry);
            std::vector<int>& positions = map[heap[_first[record]]];
            positions.push_back(_first[record]);
            if (_more[record] != NO_LIST) {
                const std::vector<int>& more = _spareLists[_more[record]];
                positions.insert(positions.end(), more.begin(), more.end());
            }
        }
        return map;
    }

private:
    static constexpr std::uint32_t NONE = static_cast<std::uint32_t>(-1);
    static constexpr std::uint64_t EMPTY = 0; // a table slot without a record; see MakeEntry
    static constexpr int NO_LIST = -1;
    static constexpr std::size_t INITIAL_SLOTS = 16;
    // The table is kept at most an eighth full: a probe for a new element then mostly meets an empty
    // slot at once, and a removal mostly finds nothing to shift back, both branches predictable.
    // (Measured against a quarter full: the extra memory costs less than the extra probes.)
    static constexpr std::size_t LOAD_DIVISOR = 8;

    /// Spreads a hash over all bits (a plain pointer or int hash leaves the low bits patterned).
    static std::size_t Mix(std::size_t hash) {
        std::uint64_t h = static_cast<std::uint64_t>(hash) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h ^ (h >> 32));
    }

    std::size_t Home(std::size_t hash) const { return hash & _mask; }

    /// A table slot's content: the low half of the mixed hash above, record + 1 below (never 0).
    static std::uint64_t MakeEntry(std::uint32_t hash, std::uint32_t record) {
        return (static_cast<std::uint64_t>(hash) << 32) | (record + 1u);
    }
    static std::uint32_t RecordOf(std::uint64_t entry) { return static_cast<std::uint32_t>(entry) - 1u; }
    static std::uint32_t HashOf(std::uint64_t entry) { return static_cast<std::uint32_t>(entry >> 32); }

    /// The record of an element equal to `element`; NONE when there is none.
    std::uint32_t Find(const T& element, const T* heap) const {
        const std::size_t hash = Mix(Hash{}(element));
        const Equal equal{};
        for (std::size_t slot = Home(hash); _table[slot] != EMPTY; slot = (slot + 1) & _mask) {
            const std::uint32_t record = RecordOf(_table[slot]);
            if (HashOf(_table[slot]) == static_cast<std::uint32_t>(hash) && equal(heap[_first[record]], element))
                return record;
        }
        return NONE;
    }

    /// Records the record number of a new last position; growing stays out of line.
    [[gnu::always_inline]] void SetRecordOf(int position, std::uint32_t record) {
        const std::size_t at = static_cast<std::size_t>(position);
        if (at >= _recordOfSize) [[unlikely]]
            ResizeRecordOf(std::max({std::size_t{16}, 2 * _recordOfSize, at + 1}));
        _recordOf[at] = record;
    }

    [[gnu::noinline]] void ResizeRecordOf(std::size_t size) {
        _recordOf.resize(size);
        _recordOfSize = size;
    }

    /// Takes a record that has no position left out of the table and frees it.
    [[gnu::always_inline]] void Forget(std::uint32_t record) {
        Vacate(_slotOf[record]);
        _first[record] = static_cast<int>(_freeRecord);
        _freeRecord = record;
    }

    /// A new element gets `record`, whose list starts with `position`, in the empty `slot`.
    [[gnu::always_inline]] void Place(std::uint32_t record, std::uint32_t hash, std::size_t slot, int position) {
        _first[record] = position; // a free record's rest of the list is already none
        _slotOf[record] = static_cast<std::uint32_t>(slot);
        _table[slot] = MakeEntry(hash, record);
        SetRecordOf(position, record);
    }

    /// `Place` with a record made for it, no record being free. The records are never fewer than
    /// the elements in the table, so keeping the table `LOAD_DIVISOR` times the records keeps it
    /// that sparse.
    [[gnu::noinline]] void AddWithNewRecord(std::uint32_t hash, std::size_t slot, int position) {
        const std::uint32_t record = static_cast<std::uint32_t>(_first.size());
        _first.push_back(-1);
        _more.push_back(NO_LIST);
        _slotOf.emplace_back();
        Place(record, hash, slot, position);
        if (_first.size() * LOAD_DIVISOR > _table.size()) Grow();
    }

    [[gnu::noinline]] void Append(std::uint32_t record, int position) {
        if (_first[record] == -1) {
            _first[record] = position;
            return;
        }
        if (_more[record] == NO_LIST) {
            ++_spareListsInUse;
            if (_freeSpareLists.empty()) {
                _more[record] = static_cast<int>(_spareLists.size());
                _spareLists.emplace_back();
            } else {
                _more[record] = _freeSpareLists.back();
                _freeSpareLists.pop_back();
            }
        }
        _spareLists[_more[record]].push_back(position);
    }

    /// Takes one occurrence of `position` out of the record's list.
    void EraseOne(std::uint32_t record, int position) {
        if (_more[record] == NO_LIST) {
            _first[record] = -1; // the only entry
            return;
        }
        std::vector<int>& more = _spareLists[_more[record]];
        if (_first[record] == position) {
            _first[record] = more.front();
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
            --_spareListsInUse;
            _freeSpareLists.push_back(_more[record]);
            _more[record] = NO_LIST;
        }
    }

    [[gnu::noinline]] void MovedInList(std::uint32_t record, int from, int to) {
        EraseOne(record, from);
        Append(record, to);
    }

    /// Empties a slot, shifting back the entries of its probe run that may move closer to home.
    [[gnu::always_inline]] void Vacate(std::size_t hole) {
        std::size_t next = hole;
        while (true) {
            next = (next + 1) & _mask;
            const std::uint64_t entry = _table[next];
            if (entry == EMPTY) [[likely]]
                break;
            const std::size_t home = Home(HashOf(entry));
            // The entry at `next` stays when its home lies cyclically in (hole, next].
            const bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
            if (stays) continue;
            _table[hole] = entry;
            _slotOf[RecordOf(entry)] = static_cast<std::uint32_t>(hole);
            hole = next;
        }
        _table[hole] = EMPTY;
    }

    /// Doubles the table and places every element again.
    [[gnu::noinline]] void Grow() {
        std::vector<std::uint64_t> old = std::move(_table);
        _table.assign(old.empty() ? INITIAL_SLOTS : old.size() * 2, EMPTY);
        _mask = _table.size() - 1;
        for (const std::uint64_t entry : old) {
            if (entry == EMPTY) continue;
            std::size_t slot = Home(HashOf(entry));
            while (_table[slot] != EMPTY) slot = (slot + 1) & _mask;
            _table[slot] = entry;
            _slotOf[RecordOf(entry)] = static_cast<std::uint32_t>(slot);
        }
    }

    std::vector<std::uint64_t> _table = std::vector<std::uint64_t>(INITIAL_SLOTS, EMPTY);
    std::size_t _mask = INITIAL_SLOTS - 1;
    // One entry per record in each of the next three; freed records are reused, the last freed first.
    std::vector<int> _first;                   // first entry of the position list; of a free record, the next free one
    std::vector<int> _more;                    // index of the rest of the list in _spareLists; -1 for none
    std::vector<std::uint32_t> _slotOf;        // the record's table slot, so that removal needs no probe
    std::uint32_t _freeRecord = NONE;          // the first free record
    std::vector<std::uint32_t> _recordOf;      // heap position -> record of its element; unused past the storage
    std::size_t _recordOfSize = 0;             // _recordOf.size(), at hand for the check of each addition
    std::vector<std::vector<int>> _spareLists; // the positions after the first, of elements queued twice or more
    std::vector<int> _freeSpareLists;          // spare lists not in use, for reuse
    std::size_t _spareListsInUse = 0;
};

} // namespace PriorityQueues
