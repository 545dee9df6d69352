#pragma once
// Pools of copies of one template component, kept under a holder object and handed out again
// instead of being made anew. ParamPool<T> manages the copies' activation; ParamPool<T, TY> carries a
// parameter record and counts the copies handed out, leaving activation to the pooled component.
#include "engine/core/Errors.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Scene.h"

#include <type_traits>
#include <utility>

namespace Utils {

template <class T, class... TY>
class ParamPool;

namespace Detail {

/// Rent that passes over stored copies destroyed while they waited in the store.
template <class T>
class LiveCopyPool : public Engine::Pool::ObjectPool<Engine::Handle<T>> {
    using Base = Engine::Pool::ObjectPool<Engine::Handle<T>>;

public:
    Engine::Handle<T> Rent() override {
        while (this->Count() > 0) {
            Engine::Handle<T> instance = Base::Rent();
            if (instance) return instance;
        }
        return Base::Rent();
    }

protected:
    /// The pooled component of a new copy of `object`'s game object under `holder`; throws when the
    /// template is gone or its component type cannot be copied.
    static T* CopyUnder(const Engine::Handle<T>& object, const Engine::Handle<Engine::Transform>& holder) {
        T* source = object.Get();
        if (!source) throw Engine::NullReferenceException("The pool's template object was destroyed");
        Engine::GameObject* copy = Engine::SceneManager::Instantiate(source->GetGameObject(), holder.Get());
        T* component = copy->GetComponent<T>();
        if (!component)
            throw Engine::InvalidOperationException("The copy of \"" + source->GetGameObject().Name() +
                                                    "\" has no component of the pooled type");
        return component;
    }
};

} // namespace Detail

/// Copies carry the template's name; renting activates a copy, returning deactivates it, and disposing
/// leaves the stored copies under the holder.
template <class T>
class ParamPool<T> : public Detail::LiveCopyPool<T> {
    static_assert(std::is_base_of_v<Engine::Component, T>, "pooled templates are scene components");

public:
    ParamPool(T* obj, Engine::Transform* holder) : _object(obj), _holder(holder) {}

protected:
    Engine::Handle<T> Create() override {
        T* copy = this->CopyUnder(_object, _holder);
        copy->GetGameObject().SetName(_object->GetGameObject().Name());
        return copy;
    }
    void OnRent(Engine::Handle<T>& instance) override {
        if (T* copy = instance.Get()) copy->GetGameObject().SetActive(true);
    }
    void OnReturn(Engine::Handle<T>& instance) override {
        if (T* copy = instance.Get()) copy->GetGameObject().SetActive(false);
    }

private:
    Engine::Handle<T> _object;
    Engine::Handle<Engine::Transform> _holder;
};

/// Copies keep the engine's copy name. CountActive is the number of copies handed out: a new copy is
/// counted at creation, a reused one at rent, and each return takes one off (so prewarming leaves it).
template <class T, class TY>
class ParamPool<T, TY> : public Detail::LiveCopyPool<T> {
    static_assert(std::is_base_of_v<Engine::Component, T>, "pooled templates are scene components");

public:
    /// `defaultCapacity` is accepted for the callers' sake and not used: the store grows as needed.
    ParamPool(T* obj, TY data, Engine::Transform* holder, int defaultCapacity)
        : Data(std::move(data)), _holder(holder), _object(obj) {}

    /// The parameter record carried with the pool.
    TY Data;
    /// Number of copies currently handed out.
    int CountActive = 0;

protected:
    Engine::Handle<T> Create() override {
        CountActive += 1;
        return this->CopyUnder(_object, _holder);
    }
    void OnRent(Engine::Handle<T>& instance) override {
        if (instance) CountActive += 1;
    }
    void OnReturn(Engine::Handle<T>& instance) override { CountActive -= 1; }

    Engine::Handle<Engine::Transform> _holder;
    Engine::Handle<T> _object;
};

} // namespace Utils
