#pragma once

#include <optional>
#include <string>
#include <utility>

namespace platform {

/// The outcome of reading or writing data that came from outside: a value, or an error message
/// that says what was wrong and where. Readers never throw to their callers; they return this.
template <class T>
class SerialResult {
public:
    static SerialResult Success(T value) {
        SerialResult result;
        result._value.emplace(std::move(value));
        return result;
    }
    static SerialResult Failure(std::string error) {
        SerialResult result;
        result._error = std::move(error);
        return result;
    }

    bool IsOk() const { return _value.has_value(); }
    explicit operator bool() const { return IsOk(); }

    /// The value; only allowed when IsOk().
    T& Value() & { return *_value; }
    const T& Value() const& { return *_value; }
    T&& Value() && { return std::move(*_value); }

    /// Empty when IsOk().
    const std::string& Error() const { return _error; }

private:
    SerialResult() = default;

    std::optional<T> _value;
    std::string _error;
};

}  // namespace platform
