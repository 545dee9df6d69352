#pragma once
// Calls a class's constructor with arguments taken from the container, deducing them from the
// constructor's own signature. Each argument is an `AnyArgument`, which converts to whatever the
// parameter asks for:
//   - a type given by `WithParameter<P>` (this wins over any registration of P);
//   - std::shared_ptr<I>: the resolved I;
//   - std::vector<std::shared_ptr<I>>: ResolveAll<I>() of the scope;
//   - I&, const I&: the resolved I (kept alive by the scope);
//   - any other type without a parameter: InvalidOperationException.
// The widest constructor the container can call wins, up to MAX_CONSTRUCTOR_ARITY parameters; the
// class's own copy and move constructors never match. Arguments are resolved left to right.
// A default-constructible aggregate is value-initialised.
#include "engine/core/Errors.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/Registration.h"
#include "engine/di/TypeName.h"

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine::Di::Detail {

inline constexpr int MAX_CONSTRUCTOR_ARITY = 12;

template <class V>
struct SharedPtrElement {
    static constexpr bool IS_SHARED = false;
    static constexpr bool IS_VECTOR = false;
};
template <class X>
struct SharedPtrElement<std::shared_ptr<X>> {
    static constexpr bool IS_SHARED = true;
    static constexpr bool IS_VECTOR = false;
    using Type = X;
};
template <class X>
struct SharedPtrElement<std::vector<std::shared_ptr<X>>> {
    static constexpr bool IS_SHARED = false;
    static constexpr bool IS_VECTOR = true;
    using Type = X;
};

/// The arguments of one constructor call: parameters first, then the resolver.
class ArgumentSource {
public:
    ArgumentSource(IObjectResolver& resolver, const Registration& registration)
        : _resolver(resolver), _registration(registration) {}

    template <class V>
    V& Get() {
        auto it = _registration.Parameters.find(typeid(V));
        if (it != _registration.Parameters.end()) return *static_cast<V*>(it->second.get());
        using Element = SharedPtrElement<V>;
        if constexpr (Element::IS_SHARED) {
            return Keep(_resolver.Resolve<typename Element::Type>());
        } else if constexpr (Element::IS_VECTOR) {
            return Keep(_resolver.ResolveAll<typename Element::Type>());
        } else if constexpr (std::is_class_v<V>) {
            auto resolved = _resolver.Resolve<V>();
            _kept.push_back(resolved);
            return *resolved;
        } else {
            throw InvalidOperationException("No parameter of type '" + TypeName<V>() + "' for '" +
                                            _registration.ImplementationName + "'.");
        }
    }

private:
    template <class V>
    V& Keep(V value) {
        auto holder = std::make_shared<V>(std::move(value));
        _kept.push_back(holder);
        return *holder;
    }

    IObjectResolver& _resolver;
    const Registration& _registration;
    std::vector<std::shared_ptr<void>> _kept;
};

/// One constructor argument of T; converts to any parameter type except T itself.
template <class T>
struct AnyArgument {
    ArgumentSource* Source;

    template <class U, class = std::enable_if_t<!std::is_same_v<std::remove_cv_t<U>, T>>>
    operator U&() const {
        return Source->template Get<std::remove_cv_t<U>>();
    }
};

template <class T, std::size_t>
using AnyArgumentAt = AnyArgument<T>;

template <class T, class Indices>
struct IsConstructibleWithAny;
template <class T, std::size_t... I>
struct IsConstructibleWithAny<T, std::index_sequence<I...>> : std::is_constructible<T, AnyArgumentAt<T, I>...> {};

/// Number of parameters of the widest constructor the container can call; -1 when there is none.
template <class T, int N = MAX_CONSTRUCTOR_ARITY>
constexpr int ConstructorArity() {
    if constexpr (std::is_aggregate_v<T> && std::is_default_constructible_v<T>) return 0;
    else if constexpr (N < 0) return -1;
    else if constexpr (IsConstructibleWithAny<T, std::make_index_sequence<N>>::value) return N;
    else return ConstructorArity<T, N - 1>();
}

template <class T, std::size_t... I>
std::shared_ptr<T> ConstructWith([[maybe_unused]] ArgumentSource& source, std::index_sequence<I...>) {
    // Braces evaluate the arguments left to right, so dependencies are made in parameter order.
    return std::shared_ptr<T>(new T{AnyArgumentAt<T, I>{&source}...});
}

/// Makes a T with its constructor arguments taken from `resolver` and the registration's parameters.
template <class T>
std::shared_ptr<void> Construct(IObjectResolver& resolver, const Registration& registration) {
    constexpr int ARITY = ConstructorArity<T>();
    static_assert(!std::is_abstract_v<T>, "Engine::Di: an abstract class cannot be registered for construction");
    static_assert(ARITY >= 0, "Engine::Di: no public constructor of at most 12 parameters the container can call");
    ArgumentSource source(resolver, registration);
    return ConstructWith<T>(source, std::make_index_sequence<static_cast<std::size_t>(ARITY)>{});
}

} // namespace Engine::Di::Detail
