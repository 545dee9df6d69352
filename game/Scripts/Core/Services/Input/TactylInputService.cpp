/*
 * Answers immediate queries straight from Controls and hands out streams backed by cached
 * observers. An Observe call builds a key from the kind of input and a hash of its name, returns
 * the stream of the observer found under it, or creates an observer and registers it in both the
 * map that Tick walks and the composite that Dispose clears. Tick passes the service itself to the
 * observers, so the streams are fed by the same immediate queries.
 */
#include "Scripts/Core/Services/Input/TactylInputService.h"

#include "engine/core/Errors.h"
#include "engine/input/Controls.h"

namespace Core::Services::Input {
namespace {

using Engine::Input::Controls;

// The offset basis and prime of the 32-bit FNV-1a hash.
constexpr std::uint32_t FNV_OFFSET = 2166136261u;
constexpr std::uint32_t FNV_PRIME = 16777619u;

// Xor comes first, then the multiplication, as in FNV-1a. The arithmetic must stay unsigned: it
// wraps modulo 2^32, where signed overflow would be undefined.
std::uint32_t Mix(std::uint32_t seed, std::uint32_t value) { return (seed ^ value) * FNV_PRIME; }

} // namespace

// ---- keys ---------------------------------------------------------------------------------------

int TactylInputService::InputKey::CompareTo(const InputKey& other) const {
    // The enum's numbers decide the order of the map and so the polling order in Tick; renumbering
    // InputKeyType would change it.
    if (Type != other.Type) return static_cast<int>(Type) < static_cast<int>(other.Type) ? -1 : 1;
    // Compared rather than subtracted, because the difference of two ints of opposite sign can
    // overflow.
    if (SecondHash != other.SecondHash) return SecondHash < other.SecondHash ? -1 : 1;
    return 0;
}

std::size_t TactylInputService::InputKey::Hash() const {
    return static_cast<std::size_t>(
        Mix(Mix(FNV_OFFSET, static_cast<std::uint32_t>(Type)), static_cast<std::uint32_t>(SecondHash)));
}

int TactylInputService::HashName(const std::string& name) {
    std::uint32_t hash = FNV_OFFSET;
    // The unsigned char matters: as a signed char, the byte 0xC3 would widen to 0xFFFFFFC3 and
    // change the hash. An empty name yields the bare offset basis.
    for (unsigned char c : name) hash = Mix(hash, c);
    return static_cast<int>(hash);
}

// The order of the names counts, so (x, y) and (y, x) normally get different keys and separate
// observers.
int TactylInputService::HashPair(const std::string& axisNameX, const std::string& axisNameY, bool raw) {
    std::uint32_t hash = FNV_OFFSET;
    hash = Mix(hash, static_cast<std::uint32_t>(HashName(axisNameX)));
    hash = Mix(hash, static_cast<std::uint32_t>(HashName(axisNameY)));
    hash = Mix(hash, raw ? 1u : 0u);
    return static_cast<int>(hash);
}

// ---- immediate queries ------------------------------------------------------------------------

float TactylInputService::GetAxis(const std::string& axisName) { return Controls::GetAxis(axisName); }
float TactylInputService::GetAxisRaw(const std::string& axisName) { return Controls::GetAxisRaw(axisName); }
bool TactylInputService::GetButtonDown(const std::string& buttonName) { return Controls::GetButtonDown(buttonName); }
bool TactylInputService::GetButton(const std::string& buttonName) { return Controls::GetButton(buttonName); }
bool TactylInputService::GetButtonUp(const std::string& buttonName) { return Controls::GetButtonUp(buttonName); }

// ---- cached streams -----------------------------------------------------------------------------

template <class T>
bool TactylInputService::CheckCash(const InputKey& key, Engine::Rx::Stream<T>& stream) const {
    auto it = _observedInputs.find(key);
    if (it == _observedInputs.end()) return false;
    // Axes, axis pairs and held buttons all use the Get kind, so one key can meet an observer of
    // another type: observing a name as an axis and then as a held button finds an
    // ObservedInput<float> where bool is wanted, and throws.
    auto* typed = dynamic_cast<ObservedInput<T>*>(it->second.get());
    if (!typed)
        throw Engine::InvalidCastException("The input \"" + it->second->KeyName() +
                                           "\" is already observed as a stream of another type.");
    stream = typed->ReactiveProperty();
    return true;
}

template <class T>
Engine::Rx::Stream<T> TactylInputService::Add(const InputKey& key, std::shared_ptr<ObservedInput<T>> observer) {
    // Reached only after CheckCash has missed. With the key already present, emplace would keep
    // the old entry and this observer would never be polled.
    _compositeDisposable.Add(observer);
    _observedInputs.emplace(key, observer);
    return observer->ReactiveProperty();
}

Engine::Rx::Stream<float> TactylInputService::ObserveGetAxis(const std::string& axisName) {
    const InputKey key{InputKeyType::Get, HashName(axisName)};
    Engine::Rx::Stream<float> stream;
    if (CheckCash(key, stream)) return stream;
    return Add<float>(key, std::make_shared<ObservedGetAxis>(axisName));
}

Engine::Rx::Stream<Engine::Vector2> TactylInputService::ObserveGetAxis2D(const std::string& axisNameX,
                                                                         const std::string& axisNameY) {
    const InputKey key{InputKeyType::Get, HashPair(axisNameX, axisNameY, false)};
    Engine::Rx::Stream<Engine::Vector2> stream;
    if (CheckCash(key, stream)) return stream;
    return Add<Engine::Vector2>(key, std::make_shared<ObservedGetAxis2D>(axisNameX, axisNameY));
}

Engine::Rx::Stream<Engine::Vector2> TactylInputService::ObserveGetAxis2DRaw(const std::string& axisNameX,
                                                                            const std::string& axisNameY) {
    const InputKey key{InputKeyType::Get, HashPair(axisNameX, axisNameY, true)};
    Engine::Rx::Stream<Engine::Vector2> stream;
    if (CheckCash(key, stream)) return stream;
    return Add<Engine::Vector2>(key, std::make_shared<ObservedGetAxis2D>(axisNameX, axisNameY));
}

Engine::Rx::Stream<Engine::Rx::Unit> TactylInputService::ObserveGetButtonDown(const std::string& buttonName) {
    const InputKey key{InputKeyType::GetDown, HashName(buttonName)};
    Engine::Rx::Stream<Engine::Rx::Unit> stream;
    if (CheckCash(key, stream)) return stream;
    return Add<Engine::Rx::Unit>(key, std::make_shared<ObservedButtonDown>(buttonName));
}

Engine::Rx::Stream<Engine::Rx::Unit> TactylInputService::ObserveGetButtonUp(const std::string& buttonName) {
    const InputKey key{InputKeyType::GetUp, HashName(buttonName)};
    Engine::Rx::Stream<Engine::Rx::Unit> stream;
    if (CheckCash(key, stream)) return stream;
    return Add<Engine::Rx::Unit>(key, std::make_shared<ObservedButtonUp>(buttonName));
}

Engine::Rx::Stream<bool> TactylInputService::ObserveGetButton(const std::string& buttonName) {
    const InputKey key{InputKeyType::Get, HashName(buttonName)};
    Engine::Rx::Stream<bool> stream;
    if (CheckCash(key, stream)) return stream;
    return Add<bool>(key, std::make_shared<ObservedButton>(buttonName));
}

// ---- frame --------------------------------------------------------------------------------------

void TactylInputService::Tick() {
    // Inserting into a std::map leaves iterators valid, so a subscriber may start observing
    // another input during this loop. The new observer is polled in the same pass only if its key
    // sorts after the current one.
    for (auto& [key, observer] : _observedInputs) observer->Observe(*this);
}

void TactylInputService::Dispose() { _compositeDisposable.Dispose(); }

} // namespace Core::Services::Input
