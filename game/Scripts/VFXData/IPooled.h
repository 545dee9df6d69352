#pragma once
// An instance that knows the pool it goes back to; disposing it gives it back.
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Object.h"

#include <memory>

namespace VFXData {

template <class T>
class IPooled {
public:
    using Pool = Engine::Pool::IObjectPool<Engine::Handle<T>>;

    virtual ~IPooled() = default;
    /// The pool the instance goes back to; expired when it has none or that pool is gone.
    virtual std::weak_ptr<Pool> ToReturn() const = 0;
    virtual void SetToReturn(std::weak_ptr<Pool> pool) = 0;
    /// Returns the instance to ToReturn; nothing when that pool is gone.
    virtual void Dispose() = 0;
};

} // namespace VFXData
