/*
 * Collects log lines, from whichever thread they come, by replacing the log sink.
 */
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/strings.h"

namespace velmix {

// The sink may be called as soon as it is set, so mutex_ and lines_ must be declared before
// previous_.
LogCapture::LogCapture()
    : previous_(SetLogSink([this](LogLevel, std::string_view line) {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(line);
      })) {}

LogCapture::~LogCapture() {
  // Restored first, so the lines can then be read without the lock.
  SetLogSink(std::move(previous_));
  if (!testing::Test::HasFailure()) return;
  for (const std::string& line : lines_) fmt::print("log: {}\n", line);
}

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

int LogCapture::Count(std::string_view part) const {
  return static_cast<int>(std::ranges::count_if(lines(), [&](auto& line) { return Contains(line, part); }));
}

}  // namespace velmix
