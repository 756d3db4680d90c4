/*
 * Closes a POSIX descriptor when its owner goes, passes ownership on by moves that leave -1
 * behind, and words a system error code as an Error.
 */
#pragma once

#include <fmt/core.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/base/result.h"

namespace velmix {

/// Owns a file descriptor, or none.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int number) : number_(number) {}
  Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
  // The argument comes by value, so the descriptor held until now ends up in `other` and is closed
  // as that goes.
  Descriptor& operator=(Descriptor other) noexcept {
    std::swap(number_, other.number_);
    return *this;
  }
  ~Descriptor() {
    if (number_ >= 0) close(number_);
  }

  int get() const { return number_; }
  explicit operator bool() const { return number_ >= 0; }

 private:
  int number_ = -1;
};

/// What failed, and the system's reason.
inline Error SystemError(std::string_view what, int code = errno) {
  return {fmt::format("{}: {}", what, std::generic_category().message(code))};
}

}  // namespace velmix
