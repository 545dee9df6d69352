#pragma once
// The fluent part of a registration: which types it resolves as and its constructor arguments.
#include "engine/di/Implements.h"
#include "engine/di/Registration.h"

#include <memory>
#include <type_traits>

namespace Engine::Di {

/// Returned by the builder's Register* calls. With no As* call a registration resolves as its own class.
template <class T>
class RegistrationBuilder {
public:
    explicit RegistrationBuilder(Registration& registration) : _registration(registration) {}

    /// Registers under every interface T lists in `Implements` (its phases included).
    RegistrationBuilder& AsImplementedInterfaces() {
        AddInterfaces(typename ImplementedInterfaces<T>::Type{});
        return *this;
    }

    /// Registers under the one interface I.
    template <class I>
    RegistrationBuilder& As() {
        static_assert(std::is_base_of_v<I, T>, "Engine::Di: As<I>() needs a class derived from I");
        _registration.AddService(typeid(I), &Detail::CastTo<T, I>);
        return *this;
    }

    /// Registers also under T itself.
    RegistrationBuilder& AsSelf() {
        _registration.AddService(typeid(T), _registration.SelfCaster);
        return *this;
    }

    /// Gives the constructor parameter of type P this value, in place of any registration of P.
    template <class P>
    RegistrationBuilder& WithParameter(P value) {
        _registration.Parameters[typeid(P)] = std::make_shared<P>(std::move(value));
        return *this;
    }

private:
    template <class... Is>
    void AddInterfaces(TypeList<Is...>) {
        (As<Is>(), ...);
    }

    Registration& _registration;
};

} // namespace Engine::Di
