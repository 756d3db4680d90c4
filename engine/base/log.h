#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

#include "engine/base/result.h"

// The debug log: plain lines, from any thread.

namespace velmix {

enum class LogLevel { kInfo, kWarning, kError };

/// Receives one line at a time, on the thread that logs it. It must not log.
using LogSink = std::function<void(LogLevel, std::string_view line)>;

/// Replaces the sink and returns the one before. The first writes warnings and errors to standard error.
LogSink SetLogSink(LogSink sink);

void WriteLog(LogLevel level, std::string_view line);

inline void Log(std::string_view line) { WriteLog(LogLevel::kInfo, line); }
inline void LogWarning(std::string_view line) { WriteLog(LogLevel::kWarning, line); }
inline void LogError(std::string_view line) { WriteLog(LogLevel::kError, line); }
inline void Log(const Error& error) { LogWarning(error.message); }

template <typename First, typename... Rest>
void Log(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
  Log(fmt::format(format, first, rest...));
}

template <typename First, typename... Rest>
void LogWarning(fmt::format_string<const First&, const Rest&...> format, const First& first,
                const Rest&... rest) {
  LogWarning(fmt::format(format, first, rest...));
}

template <typename First, typename... Rest>
void LogError(fmt::format_string<const First&, const Rest&...> format, const First& first,
              const Rest&... rest) {
  LogError(fmt::format(format, first, rest...));
}

/// Runs `step`. An exception ends it with an error line that begins with `what`, and goes no further.
template <typename Step>
void LogExceptions(std::string_view what, Step&& step) {
  try {
    step();
  } catch (const std::exception& exception) {
    LogError("{} failed: {}", what, exception.what());
  }
}

}  // namespace velmix
