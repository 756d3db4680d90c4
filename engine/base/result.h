#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace velmix {

/// Why something failed, as one plain line that is fit to log or to show.
struct Error {
  std::string message;
};

/// A value, or the reason why there is none.
///
///     Result<int> Parse(std::string_view text);  // return 7; or return Error{"not a number"};
///     if (auto number = Parse(text)) Use(*number); else Log(number.error());
template <typename T = void>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Error error) : state_(std::move(error)) {}

  explicit operator bool() const { return state_.index() == 0; }

  /// These throw when the result holds the other thing.
  T& operator*() & { return std::get<0>(state_); }
  const T& operator*() const& { return std::get<0>(state_); }
  T operator*() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &std::get<0>(state_); }
  const T* operator->() const { return &std::get<0>(state_); }
  const Error& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, Error> state_;
};

/// Success (`return {};`), or the reason for a failure.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)) {}

  explicit operator bool() const { return !error_; }
  const Error& error() const { return error_.value(); }

 private:
  std::optional<Error> error_;
};

}  // namespace velmix
