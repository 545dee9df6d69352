/*
 * Sources and tokens share one state object that holds the cancelled flag and the callback list. A
 * registration holds only a weak reference and an id, so it can remove its callback without
 * keeping the state alive. Cancelling sets the flag, takes the list and runs it. A linked source
 * is an ordinary source that registers a callback on each parent token and owns those
 * registrations.
 */
#include "engine/core/Cancellation.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace Engine {
namespace Detail {

struct CancellationState {
    bool cancelled = false;
    // Ids only grow, so a registration cannot match a callback added later.
    std::uint64_t nextId = 1;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
};

} // namespace Detail

CancellationRegistration::CancellationRegistration(std::weak_ptr<Detail::CancellationState> state, std::uint64_t id)
    : _state(std::move(state)), _id(id) {}

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : _state(std::move(other._state)), _id(other._id) {
    other._state.reset();
}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        // The callback held so far must be unregistered first; once the id is overwritten nothing
        // could remove it.
        Dispose();
        _state = std::move(other._state);
        _id = other._id;
        other._state.reset();
    }
    return *this;
}

CancellationRegistration::~CancellationRegistration() { Dispose(); }

void CancellationRegistration::Dispose() {
    // Does nothing when the state is gone, or when a cancel has already emptied the list.
    if (auto s = _state.lock()) {
        std::erase_if(s->callbacks, [this](auto& p) { return p.first == _id; });
    }
    _state.reset();
}

bool CancellationToken::IsCancellationRequested() const { return _state && _state->cancelled; }

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    // A default token has no state and cannot be cancelled, so the callback is dropped and an
    // empty registration returned.
    if (!_state) return {};
    if (_state->cancelled) {
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Exception(e, "cancellation callback");
        }
        return {};
    }
    const auto id = _state->nextId++;
    _state->callbacks.emplace_back(id, std::move(callback));
    return CancellationRegistration(_state, id);
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
}

std::size_t CancellationToken::RegistrationCount() const { return _state ? _state->callbacks.size() : 0; }

CancellationSource::CancellationSource() : _state(std::make_shared<Detail::CancellationState>()) {}

void CancellationSource::Cancel() {
    if (_state->cancelled) return;
    // Set before the callbacks run: a nested cancel then returns at once, and a callback
    // registered meanwhile runs immediately instead of joining the list.
    _state->cancelled = true;
    // The loop works on a local list, so callbacks that register or dispose cannot invalidate the
    // iteration.
    auto callbacks = std::move(_state->callbacks);
    _state->callbacks.clear();
    for (auto& [id, cb] : callbacks) {
        try {
            cb();
        } catch (const std::exception& e) {
            Log::Exception(e, "cancellation callback");
        }
    }
    // The parents' callbacks have no more work once this source is cancelled.
    if (_links) _links->clear();
}

bool CancellationSource::IsCancellationRequested() const { return _state->cancelled; }

CancellationSource CancellationSource::CreateLinked(const std::vector<CancellationToken>& tokens) {
    CancellationSource source;
    source._links = std::make_shared<std::vector<CancellationRegistration>>();
    // A strong reference would let a long-lived parent token keep this state alive through its
    // callback.
    std::weak_ptr<Detail::CancellationState> weak = source._state;
    for (auto& t : tokens) {
        auto reg = t.Register([weak] {
            if (auto s = weak.lock()) {
                // A temporary source pointed at the linked state, so the normal cancel path is
                // reused.
                CancellationSource alias;
                alias._state = s;
                alias.Cancel();
            }
        });
        source._links->push_back(std::move(reg));
        // An already cancelled parent runs the callback inside Register, so the remaining tokens
        // need no registration.
        if (source.IsCancellationRequested()) break;
    }
    return source;
}

} // namespace Engine
