#pragma once
// A rented instance bound to the pool it goes back to: disposing the view returns the instance.
#include "engine/core/Log.h"
#include "engine/pool/ObjectPool.h"

#include <utility>

namespace Engine::Pool {

/// Move-only; returns its instance once, on Dispose or destruction. The pool must outlive the view.
template <class T>
class PooledObject {
public:
    PooledObject() = default;
    PooledObject(IObjectPool<T>& pool, T instance) : _pool(&pool), _instance(std::move(instance)) {}
    PooledObject(PooledObject&& other) noexcept
        : _pool(std::exchange(other._pool, nullptr)), _instance(std::move(other._instance)) {}
    PooledObject& operator=(PooledObject&& other) noexcept {
        if (this != &other) {
            Dispose();
            _pool = std::exchange(other._pool, nullptr);
            _instance = std::move(other._instance);
        }
        return *this;
    }
    PooledObject(const PooledObject&) = delete;
    PooledObject& operator=(const PooledObject&) = delete;
    ~PooledObject() {
        try {
            Dispose();
        } catch (const std::exception& e) {
            Log::Exception(e, "PooledObject");
        }
    }

    /// The rented instance (still readable after Dispose).
    const T& Value() const { return _instance; }
    /// The pool the instance goes back to; null once returned or released.
    IObjectPool<T>* ToReturn() const { return _pool; }
    bool IsReturned() const { return _pool == nullptr; }

    /// Returns the instance to its pool; later calls do nothing.
    void Dispose() {
        if (auto* pool = std::exchange(_pool, nullptr)) pool->Return(_instance);
    }
    /// Forgets the pool: the instance is not returned by this view.
    void Release() { _pool = nullptr; }

private:
    IObjectPool<T>* _pool = nullptr;
    T _instance{};
};

} // namespace Engine::Pool
