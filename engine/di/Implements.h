#pragma once
// How a class lists the interfaces it implements: once, in its base-class list.
//
//   class Foo : public Di::Implements<IFoo, IBar, Di::IInitializable> { ... };
//
// `Implements` inherits publicly from each listed type and exposes them as `InterfaceList`, which
// `AsImplementedInterfaces()` registers under. An entry that is itself a class built on `Implements`
// (a shared base implementation) contributes its own interfaces instead of itself, so
// `class Bar : public Di::Implements<FooBase, IExtra>` lists FooBase's interfaces and IExtra.
// A class with no `Implements` in its bases has no interfaces. An interface that extends another
// interface does not list the base interface; name it in `Implements` when it is a phase.

namespace Engine::Di {

/// A compile-time list of types.
template <class... Ts>
struct TypeList {};

namespace Detail {

template <class... Lists>
struct Concat;
template <>
struct Concat<> {
    using Type = TypeList<>;
};
template <class... As>
struct Concat<TypeList<As...>> {
    using Type = TypeList<As...>;
};
template <class... As, class... Bs, class... Rest>
struct Concat<TypeList<As...>, TypeList<Bs...>, Rest...> {
    using Type = typename Concat<TypeList<As..., Bs...>, Rest...>::Type;
};

template <class T>
concept HasInterfaceList = requires {
    typename T::InterfaceList;
};

/// What one entry of `Implements<...>` contributes: itself, or the interfaces of a base implementation.
template <class T>
struct ListedInterfaces {
    using Type = TypeList<T>;
};
template <HasInterfaceList T>
struct ListedInterfaces<T> {
    using Type = typename T::InterfaceList;
};

} // namespace Detail

/// Base of a class that implements `Interfaces...`; see the file comment.
template <class... Interfaces>
struct Implements : public Interfaces... {
    using InterfaceList = typename Detail::Concat<typename Detail::ListedInterfaces<Interfaces>::Type...>::Type;
};

/// The interfaces a class lists through `Implements` (empty for a class without it).
template <class T>
struct ImplementedInterfaces {
    using Type = TypeList<>;
};
template <Detail::HasInterfaceList T>
struct ImplementedInterfaces<T> {
    using Type = typename T::InterfaceList;
};

} // namespace Engine::Di
