#pragma once
// The object-pool base: keeps returned instances and hands them out again instead of making new ones.
// A derived pool supplies the create hook and, where it needs them, the rent, return and destroy hooks.
#include "engine/core/Errors.h"

#include <cstddef>
#include <deque>
#include <string>
#include <type_traits>

namespace Engine::Pool {

namespace Detail {

/// Whether a pooled value stands for nothing: a false handle or a null pointer (plain values never do).
template <class T>
bool IsNull(const T& value) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) return false;
    else if constexpr (std::is_constructible_v<bool, const T&>) return !static_cast<bool>(value);
    else if constexpr (requires { value == nullptr; }) return value == nullptr;
    else return false;
}

} // namespace Detail

/// What users of a pool see: rent an instance, give it back.
template <class T>
class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    /// A stored instance (after the rent hook) or, when none is stored, a new one from the create hook.
    virtual T Rent() = 0;
    /// Calls the return hook and stores the instance; a null instance is refused.
    virtual void Return(T instance) = 0;
    /// Number of stored instances, ready to rent.
    virtual std::size_t Count() const = 0;
};

/// T is typically a handle or pointer type. Instances are handed out in the order they were stored.
/// Destruction disposes the pool with the base's (empty) destroy hook, since a derived class is gone
/// by then: a derived pool whose destroy hook must run calls Dispose() in its own destructor.
template <class T>
class ObjectPool : public IObjectPool<T> {
public:
    /// Most instances one Prewarm makes: a count from content beyond it is a mistake, and honouring it
    /// would stall start-up allocating.
    static constexpr int MAX_PREWARM = 10000;

    ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ~ObjectPool() override { Dispose(); }

    T Rent() override {
        if (_stored.empty()) return Create();
        T instance = std::move(_stored.front());
        _stored.pop_front();
        OnRent(instance);
        return instance;
    }

    void Return(T instance) override {
        if (Detail::IsNull(instance)) throw ArgumentNullException("instance");
        OnReturn(instance);
        _stored.push_back(std::move(instance));
    }

    /// Creates `count` instances and returns each into the store; throws ArgumentOutOfRangeException,
    /// making none, for a count outside 0 to MAX_PREWARM.
    void Prewarm(int count) {
        if (count < 0 || count > MAX_PREWARM)
            throw ArgumentOutOfRangeException("count", std::to_string(count),
                                              "prewarm count " + std::to_string(count) + " is outside 0-" +
                                                  std::to_string(MAX_PREWARM));
        for (int i = 0; i < count; ++i) Return(Create());
    }

    /// Calls the destroy hook on each stored instance and empties the store; the pool stays usable.
    void Dispose() {
        while (!_stored.empty()) {
            T instance = std::move(_stored.front());
            _stored.pop_front();
            OnDestroy(instance);
        }
    }

    std::size_t Count() const override { return _stored.size(); }

protected:
    /// Makes a new instance when the store is empty.
    virtual T Create() = 0;
    /// Called on each stored instance when the pool is disposed.
    virtual void OnDestroy(T& instance) {}
    /// Called on a stored instance as it is handed out again (not on newly created ones).
    virtual void OnRent(T& instance) {}
    /// Called on an instance as it comes back, before it is stored.
    virtual void OnReturn(T& instance) {}

private:
    std::deque<T> _stored;
};

} // namespace Engine::Pool
