#pragma once

#include <cstdio>

#include "engine/base/log.h"

namespace velmix {

/// For a program's "--verbose": not only warnings and errors.
inline void LogEverythingToStandardError() {
  SetLogSink([](LogLevel, std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  });
}

}  // namespace velmix
