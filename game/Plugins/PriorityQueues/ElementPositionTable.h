#pragma once
// The mapped binary heap's element-to-positions map, kept in step with the heap's storage.
//
// Each distinct element owns one record: the element, its positions, and its place in an
// open-addressing hash table (linear probing, at most a quarter full, backward-shift deletion, so
// no tombstones) whose slots hold only a record number and 32 bits of the element's hash, 8 bytes
// each, so probing and shifting stay in the table and in cache. Each record knows its slot, so an
// element's last position leaving costs no probe. The
// positions are a list whose first entry sits in the record itself and whose rest, only while
// equal elements are queued, sits in a spare list. Beside the heap runs one record number per heap
// position, so moving an element between positions never hashes: moving an element queued once
// rewrites two ints, in arrays about as large as the heap. Hashing happens only when an element is
// added, looked up, or its last position leaves.
//
// The position lists behave as plain lists: an added position goes to the end, a removed one is
// taken out where it stands, and the first entry is what `FirstPosition` gives.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace PriorityQueues {

template <class T, class Hash, class Equal>
class ElementPositionTable {
public:
    /// The part of a record the sifts touch.
    struct Record {
        int First = -1; // first entry of the position list
        int More = -1;  // index of the rest of the list in _spareLists; -1 for none
    };

    class SingleMoves {
    public:
        SingleMoves(std::uint32_t* recordOf, Record* records) : _recordOf(recordOf), _records(records) {}
        /// The element at `from`, queued once, moved to `to`.
        void Moved(std::size_t from, std::size_t to) {
            const std::uint32_t record = _recordOf[from];
            _recordOf[to] = record;
            _records[record].First = static_cast<int>(to);
        }
        /// The element of `record`, queued once, now sits at `position`.
        void Placed(std::uint32_t record, std::size_t position) {
            _recordOf[position] = record;
            _records[record].First = static_cast<int>(position);
        }

    private:
        std::uint32_t* _recordOf;
        Record* _records;
    };

    /// True when an element equal to `element` sits at some position.
    bool Contains(const T& element) const { return Find(element) != NONE; }

    /// The first entry of the element's position list; -1 when it has no position.
    int FirstPosition(const T& element) const {
        const std::uint32_t record = Find(element);
        return record == NONE ? -1 : _records[record].First;
    }

    /// Records `element` at `position`, the new end of the storage.
    [[gnu::always_inline]] void Add(const T& element, int position) {
        const std::size_t hash = Mix(Hash{}(element));
        std::size_t slot = Home(hash);
        const Equal equal{};
        while (_table[slot] != EMPTY) {
            const std::uint32_t record = RecordOf(_table[slot]);
            if (HashOf(_table[slot]) == static_cast<std::uint32_t>(hash) && equal(*_keys[record], element)) {
                Append(_records[record], position);
                _recordOf.push_back(record);
                return;
            }
            slot = (slot + 1) & _mask;
        }
        const std::uint32_t record = TakeRecord();
        _records[record] = Record{position, NO_LIST};
        _slotOf[record] = static_cast<std::uint32_t>(slot);
        _keys[record].emplace(element);
        _table[slot] = MakeEntry(static_cast<std::uint32_t>(hash), record);
        _recordOf.push_back(record);
        if (++_used * LOAD_DIVISOR > _table.size()) Grow();
    }

    /// The elements at positions i and j changed places.
    void Exchange(int i, int j) {
        const std::uint32_t a = _recordOf[i]; // the element that was at i, now at j
        const std::uint32_t b = _recordOf[j];
        _recordOf[i] = b;
        _recordOf[j] = a;
        Record& recordA = _records[a];
        Record& recordB = _records[b];
        if (a != b && recordA.More == NO_LIST && recordB.More == NO_LIST) {
            recordA.First = j;
            recordB.First = i;
            return;
        }
        EraseOne(recordA, i);
        EraseOne(recordB, j);
        Append(recordA, j);
        Append(recordB, i);
    }

    /// The last position, `position`, left the storage: it leaves its element's list, and the
    /// element leaves the table once it has no position.
    void RemoveLast(int position) {
        Vacated(position);
        _recordOf.pop_back();
    }

    /// The element at `position` left it: the position leaves its list, and the element the table
    /// once it has no position. The storage keeps its length (see `Truncate`).
    [[gnu::always_inline]] void Vacated(int position) {
        const std::uint32_t record = _recordOf[position];
        Record& r = _records[record];
        if (r.More == NO_LIST) [[likely]] {
            r.First = -1;
        } else {
            EraseOne(r, position);
            if (r.First != -1) return;
        }
        Forget(record);
    }

    /// Asks for the cache line of a record's table slot, ahead of `Release`.
    void PrefetchSlot(std::uint32_t record) const { __builtin_prefetch(&_table[_slotOf[record]], 1); }

    /// The element of `record`, queued once, is no longer queued: it leaves the table and its
    /// record is freed. Its former position has been accounted for by the caller.
    [[gnu::always_inline]] void Release(std::uint32_t record) {
        _records[record].First = -1;
        Forget(record);
    }

    /// The element at `from` moved to `to`, which was free: `from` leaves its list, `to` joins it.
    [[gnu::always_inline]] void Moved(std::ptrdiff_t from, std::ptrdiff_t to) {
        const std::uint32_t record = _recordOf[from];
        _recordOf[to] = record;
        Record& r = _records[record];
        if (r.More == NO_LIST) [[likely]] {
            r.First = static_cast<int>(to);
            return;
        }
        MovedInList(r, static_cast<int>(from), static_cast<int>(to));
    }

    /// True while no element sits at more than one position: every list then has one entry, and
    /// any order of moves leaves the same map.
    bool AllSingle() const { return _spareListsInUse == 0; }

    /// `Moved` while `AllSingle()`.
    [[gnu::always_inline]] void MovedSingle(std::ptrdiff_t from, std::ptrdiff_t to) { Single().Moved(from, to); }

    class SingleMoves;
    /// The moves of a sift while `AllSingle()`, through pointers the sift loop keeps in registers;
    /// valid while the table neither grows nor shrinks.
    SingleMoves Single() { return SingleMoves(_recordOf.data(), _records.data()); }

    /// The record of the element at `position`.
    std::uint32_t RecordAt(std::size_t position) const { return _recordOf[position]; }

    /// The element of `record`, which has one position, now sits at `position`.
    [[gnu::always_inline]] void Placed(std::uint32_t record, std::ptrdiff_t position) {
        _recordOf[position] = record;
        _records[record].First = static_cast<int>(position);
    }

    /// The storage lost its last position, whose element has been accounted for.
    void DropLast() { _recordOf.pop_back(); }

    void Clear() {
        std::fill(_table.begin(), _table.end(), EMPTY);
        _records.clear();
        _slotOf.clear();
        _keys.clear();
        _freeRecords.clear();
        _recordOf.clear();
        _spareLists.clear();
        _freeSpareLists.clear();
        _spareListsInUse = 0;
        _used = 0;
    }

    /// Room for `count` distinct elements without growing.
    void Reserve(std::size_t count) {
        while (count * LOAD_DIVISOR > _table.size()) Grow();
        _records.reserve(count);
        _slotOf.reserve(count);
        _keys.reserve(count);
        _recordOf.reserve(count);
    }

    /// Number of distinct elements.
    std::size_t Size() const { return _used; }

    /// The map as element to positions, list order kept; for checks, not for the hot path.
    template <class Map>
    Map Snapshot() const {
        Map map;
        for (const std::uint64_t entry : _table) {
            if (entry == EMPTY) continue;
            const Record& record = _records[RecordOf(entry)];
            std::vector<int>& positions = map[*_keys[RecordOf(entry)]];
            positions.push_back(record.First);
            if (record.More != NO_LIST) {
                const std::vector<int>& more = _spareLists[record.More];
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
    // The table is kept at most a quarter full: a probe for a new element then mostly meets an empty
    // slot at once, and a removal mostly finds nothing to shift back, both branches predictable.
    static constexpr std::size_t LOAD_DIVISOR = 4;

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
    std::uint32_t Find(const T& element) const {
        const std::size_t hash = Mix(Hash{}(element));
        const Equal equal{};
        for (std::size_t slot = Home(hash); _table[slot] != EMPTY; slot = (slot + 1) & _mask) {
            const std::uint32_t record = RecordOf(_table[slot]);
            if (HashOf(_table[slot]) == static_cast<std::uint32_t>(hash) && equal(*_keys[record], element))
                return record;
        }
        return NONE;
    }

    /// Takes a record that has no position left out of the table and frees it.
    [[gnu::always_inline]] void Forget(std::uint32_t record) {
        Vacate(_slotOf[record]);
        // A trivially destructible key is left in place: nothing reads a free record's key, and the
        // next use of the record assigns it.
        if constexpr (!std::is_trivially_destructible_v<T>) _keys[record].reset();
        _freeRecords.push_back(record);
    }

    std::uint32_t TakeRecord() {
        if (_freeRecords.empty()) {
            _records.emplace_back();
            _slotOf.emplace_back();
            _keys.emplace_back();
            return static_cast<std::uint32_t>(_records.size() - 1);
        }
        const std::uint32_t record = _freeRecords.back();
        _freeRecords.pop_back();
        return record;
    }

    [[gnu::noinline]] void Append(Record& record, int position) {
        if (record.First == -1) {
            record.First = position;
            return;
        }
        if (record.More == NO_LIST) {
            ++_spareListsInUse;
            if (_freeSpareLists.empty()) {
                record.More = static_cast<int>(_spareLists.size());
                _spareLists.emplace_back();
            } else {
                record.More = _freeSpareLists.back();
                _freeSpareLists.pop_back();
            }
        }
        _spareLists[record.More].push_back(position);
    }

    /// Takes one occurrence of `position` out of the record's list.
    void EraseOne(Record& record, int position) {
        if (record.More == NO_LIST) {
            record.First = -1; // the only entry
            return;
        }
        std::vector<int>& more = _spareLists[record.More];
        if (record.First == position) {
            record.First = more.front();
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
            _freeSpareLists.push_back(record.More);
            record.More = NO_LIST;
        }
    }

    [[gnu::noinline]] void MovedInList(Record& record, int from, int to) {
        EraseOne(record, from);
        Append(record, to);
    }

    /// Empties a slot, shifting back the entries of its probe run that may move closer to home.
    [[gnu::always_inline]] void Vacate(std::size_t hole) {
        std::size_t next = hole;
        while (true) {
            next = (next + 1) & _mask;
            const std::uint64_t entry = _table[next];
            if (entry == EMPTY) break;
            const std::size_t home = Home(HashOf(entry));
            // The entry at `next` stays when its home lies cyclically in (hole, next].
            const bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
            if (stays) continue;
            _table[hole] = entry;
            _slotOf[RecordOf(entry)] = static_cast<std::uint32_t>(hole);
            hole = next;
        }
        _table[hole] = EMPTY;
        --_used;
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
    std::size_t _used = 0;
    std::vector<Record> _records;        // one per distinct element; freed ones are reused
    std::vector<std::uint32_t> _slotOf;  // beside _records: each record's table slot, so that removal needs no probe
    std::vector<std::optional<T>> _keys; // beside _records; engaged while the record is in use
    std::vector<std::uint32_t> _freeRecords;
    std::vector<std::uint32_t> _recordOf;      // heap position -> record of its element
    std::vector<std::vector<int>> _spareLists; // the positions after the first, of elements queued twice or more
    std::vector<int> _freeSpareLists;          // spare lists not in use, for reuse
    std::size_t _spareListsInUse = 0;
};

} // namespace PriorityQueues
