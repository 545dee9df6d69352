#pragma once
// Base of every scene object and component, and the generational handles that refer to them.
#include <cstdint>
#include <string>
#include <type_traits>

namespace Engine {

/// Identity of a live object: a slot index and the generation that slot had when the object was made.
struct ObjectId {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;
    bool operator==(const ObjectId&) const = default;
    bool IsNull() const { return Generation == 0; }
};

/// Anything that lives in a scene and can be destroyed: game objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&);
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return _id; }
    const std::string& Name() const { return _name; }
    virtual void SetName(std::string name) { _name = std::move(name); }
    /// True once Destroy was called on this object (or an ancestor); it still exists until frame end.
    bool IsDestroyRequested() const { return _destroyRequested; }

    /// The object behind an id, or nullptr once it is freed.
    static Object* Find(ObjectId id);
    /// Number of objects alive now (diagnostics and leak tests).
    static std::size_t LiveCount();
    /// Objects alive in the process over every engine context (leak checks).
    static std::size_t ProcessLiveCount();

protected:
    std::string _name;

private:
    friend class SceneManager;
    friend class GameObject;
    ObjectId _id;
    bool _destroyRequested = false;
};

/// A reference kept across frames or async waits. Tests as absent once its object is freed.
/// It is made only from a T (the type is checked then, by the compiler or by the caller's cast), and
/// an id names one object for its whole life, so a use costs a registry lookup and no cast check.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : _id(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : _id(other.Id()) {}

    /// The object, or nullptr when it was freed or never set.
    T* Get() const {
        static_assert(std::is_base_of_v<Object, T>, "a handle refers to a scene object or component");
        return static_cast<T*>(Object::Find(_id));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    ObjectId Id() const { return _id; }
    void Reset() { _id = {}; }

    bool operator==(const Handle& o) const { return _id == o._id; }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    ObjectId _id;
};

/// Whether a pointer refers to a live object (the engine's "is not null" test for raw pointers kept briefly).
inline bool IsAlive(const Object* o) { return o && Object::Find(o->Id()) == o; }

} // namespace Engine

template <class T>
struct std::hash<Engine::Handle<T>> {
    std::size_t operator()(const Engine::Handle<T>& h) const noexcept {
        return (static_cast<std::size_t>(h.Id().Index) << 32) ^ h.Id().Generation;
    }
};
