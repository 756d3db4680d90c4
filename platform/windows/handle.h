#pragma once

#include <fmt/core.h>
#include <windows.h>

#include <memory>
#include <system_error>

#include "engine/base/result.h"

namespace velmix {

struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using SystemHandle = std::unique_ptr<void, HandleCloser>;

/// Empty for either of the values by which Windows reports a failure.
inline SystemHandle Own(HANDLE handle) {
  return SystemHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

/// What failed, and the system's reason.
inline Error SystemError(std::string_view what, DWORD code = GetLastError()) {
  return {fmt::format("{}: {}", what, std::system_category().message(static_cast<int>(code)))};
}

}  // namespace velmix
