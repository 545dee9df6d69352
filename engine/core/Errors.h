#pragma once
// Error kinds for programming errors. Each carries the fixed wording the caller gives it;
// none is ever shown to the player.
#include <stdexcept>
#include <string>

namespace Engine {

/// Base of every engine and game programming error.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

/// An argument that carries a wrong value; `ParamName` names the parameter.
class ArgumentException : public Exception {
public:
    ArgumentException(const std::string& message, std::string paramName)
        : Exception(paramName.empty() ? message : message + " (Parameter '" + paramName + "')"), Message(message),
          ParamName(std::move(paramName)) {}
    std::string Message;
    std::string ParamName;
};

/// A missing argument; `ParamName` names it (some callers put a whole sentence there).
class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName)
        : ArgumentException("Value cannot be null.", std::move(paramName)) {}
};

/// An argument outside its range; carries the offending value as text.
class ArgumentOutOfRangeException : public ArgumentException {
public:
    ArgumentOutOfRangeException(std::string paramName, std::string actualValue, const std::string& message = "")
        : ArgumentException(message.empty() ? "Specified argument was out of the range of valid values." : message,
                            std::move(paramName)),
          ActualValue(std::move(actualValue)) {}
    std::string ActualValue;
};

/// A call that is not valid in the object's current state.
class InvalidOperationException : public Exception {
public:
    explicit InvalidOperationException(const std::string& message) : Exception(message) {}
};

/// A key that a lookup required and did not find.
class KeyNotFoundException : public Exception {
public:
    explicit KeyNotFoundException(const std::string& message) : Exception(message) {}
};

/// A conversion between types that cannot be made.
class InvalidCastException : public Exception {
public:
    explicit InvalidCastException(const std::string& message) : Exception(message) {}
};

/// A reference to an object that does not exist (or was destroyed).
class NullReferenceException : public Exception {
public:
    explicit NullReferenceException(const std::string& message) : Exception(message) {}
};

/// A wait or task that was cancelled.
class OperationCanceledException : public Exception {
public:
    OperationCanceledException() : Exception("The operation was canceled.") {}
};

} // namespace Engine
