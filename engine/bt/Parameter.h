#pragma once
// A task parameter that holds either a literal or a binding to a blackboard variable by name. Tasks read
// and write it the same way either way; a bound parameter reads and writes the variable itself.
#include "engine/bt/Blackboard.h"

#include <fmt/format.h>

#include <string>
#include <type_traits>

namespace Engine::Bt {

namespace Detail {
template <class T>
std::string LiteralText(const T& v) {
    if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
    else if constexpr (std::is_same_v<T, std::string>) return v;
    else if constexpr (std::is_arithmetic_v<T>) return fmt::format("{}", v);
    else if constexpr (std::is_same_v<T, Vector3>) return fmt::format("({}, {}, {})", v.x, v.y, v.z);
    else if constexpr (std::is_enum_v<T>) return fmt::format("{}", static_cast<long long>(v));
    else return static_cast<bool>(v) ? "[" + TypeNameOf(typeid(T)) + "]" : "None";
}
} // namespace Detail

template <class T>
class BBParameter {
public:
    using ValueType = T;

    BBParameter() = default;
    BBParameter(T literal) : _literal(std::move(literal)) {}

    /// The bound variable's value, or the literal.
    T value() const { return _variable ? _variable->Get<T>() : _literal; }
    /// Writes through the binding, or replaces the literal.
    void setValue(const T& v) {
        if (_variable) _variable->Set(v);
        else if (_name.empty()) _literal = v;
    }
    /// Unbound and empty: no variable named and a literal that holds nothing (value types always hold one).
    bool isNone() const {
        if (!_name.empty()) return false;
        if constexpr (std::is_constructible_v<bool, T> && !std::is_arithmetic_v<T>) return !static_cast<bool>(_literal);
        else return false;
    }
    bool isBound() const { return !_name.empty(); }
    /// The bound variable's name, or the literal's text.
    std::string text() const { return _name.empty() ? Detail::LiteralText(_literal) : _name; }
    const std::string& name() const { return _name; }
    /// The variable it reads and writes (null when it holds a literal or is not yet bound).
    Variable* variable() const { return _variable; }

    /// Binds it to a variable by name (set by the tree builder); `variable` may be null while validating.
    void Bind(std::string name, Variable* variable) {
        _name = std::move(name);
        _variable = variable;
    }

private:
    T _literal{};
    std::string _name;
    Variable* _variable = nullptr;
};

template <class T>
struct IsBBParameter : std::false_type {};
template <class T>
struct IsBBParameter<BBParameter<T>> : std::true_type {};

} // namespace Engine::Bt
