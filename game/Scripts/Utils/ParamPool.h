#pragma once
// Pools of copies of one template component, kept under a holder object and handed out again
// instead of being made anew. ParamPool<T> manages the copies' activation; ParamPool<T, TY> carries a
// parameter record and counts the copies handed out, leaving activation to the pooled component;
// ParticleParamPool<TY> is the pool of one particle effect.
#include "Scripts/VFXData/VFXContext.h"

#include "engine/core/Errors.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Scene.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>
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

/// The pool of one particle effect. Get hands a copy out with its ToReturn set to this pool (so the
/// pool must be owned by a std::shared_ptr for that link to hold). The pool remembers which copies are
/// out: returning a copy that is not out does nothing, and a copy destroyed while out stops counting
/// (ActiveCount), so destroyed effects never use up the name's maximum.
template <class TY>
class ParticleParamPool final : public ParamPool<VFXData::VFXContext, TY>,
                                public std::enable_shared_from_this<ParticleParamPool<TY>> {
    using Base = ParamPool<VFXData::VFXContext, TY>;
    using Instance = Engine::Handle<VFXData::VFXContext>;

public:
    ParticleParamPool(VFXData::VFXContext* obj, TY data, Engine::Transform* holder, int defaultCapacity)
        : Base(obj, std::move(data), holder, defaultCapacity),
          _transformLocalScale(SystemTransform(*obj).LocalScale()) {}

    /// A copy from the pool, linked back to it.
    VFXData::VFXContext* Get() {
        Instance instance = this->Rent();
        instance->SetToReturn(this->weak_from_this());
        return instance.Get();
    }
    /// The same as Get, seen as the pooled view whose Dispose gives the copy back.
    VFXData::IPooled<VFXData::VFXContext>* GetAsDisposable() { return Get(); }

    /// Copies handed out and still alive.
    int ActiveCount() {
        ForgetDestroyed();
        return this->CountActive;
    }

    /// Takes back a copy that is out; anything else is ignored. A null instance is an argument error.
    void Return(Instance instance) override {
        if (!instance) throw Engine::ArgumentNullException("instance");
        if (_out.erase(Key(instance)) == 0) return;
        Base::Return(std::move(instance));
    }

protected:
    Instance Create() override {
        Instance instance = Base::Create();
        _out.emplace(Key(instance), instance);
        return instance;
    }
    void OnRent(Instance& instance) override {
        Base::OnRent(instance);
        VFXData::VFXContext* copy = instance.Get();
        if (!copy) return;
        _out.emplace(Key(instance), instance);
        if (copy->NeedsReactivation()) {
            copy->GetGameObject().SetActive(false);
            copy->GetGameObject().SetActive(true);
        }
    }
    /// One fewer out; the particle system's scale goes back to the template's.
    void OnReturn(Instance& instance) override {
        Base::OnReturn(instance);
        if (VFXData::VFXContext* copy = instance.Get()) SystemTransform(*copy).SetLocalScale(_transformLocalScale);
    }

private:
    static std::uint64_t Key(const Instance& instance) {
        return (std::uint64_t(instance.Id().Index) << 32) | instance.Id().Generation;
    }
    static Engine::Transform& SystemTransform(const VFXData::VFXContext& context) {
        auto* system = context.ParticleSystem.Get();
        return system ? system->GetTransform() : context.GetTransform();
    }
    void ForgetDestroyed() {
        for (auto it = _out.begin(); it != _out.end();) {
            if (it->second) {
                ++it;
                continue;
            }
            it = _out.erase(it);
            this->CountActive -= 1;
        }
    }

    Engine::Vector3 _transformLocalScale;
    std::unordered_map<std::uint64_t, Instance> _out;
};

} // namespace Utils
