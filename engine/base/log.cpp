/*
 * Passes each line to one sink shared by the whole process, with swaps and writes serialised by a
 * single mutex.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <mutex>

namespace velmix {
namespace {

void WriteProblemsToStandardError(LogLevel level, std::string_view line) {
  // The precision bounds the read, since a string view need not end in a null.
  if (level != LogLevel::kInfo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

struct DebugLog {
  std::mutex mutex;
  LogSink sink = WriteProblemsToStandardError;
};

DebugLog& TheLog() {
  static auto* log = new DebugLog;  // never destroyed: statics may log while the process ends
  return *log;
}

}  // namespace

LogSink SetLogSink(LogSink sink) {
  std::lock_guard lock(TheLog().mutex);
  return std::exchange(TheLog().sink, std::move(sink));
}

void WriteLog(LogLevel level, std::string_view line) {
  // Held while the sink runs, so calls never overlap.
  std::lock_guard lock(TheLog().mutex);
  if (TheLog().sink) TheLog().sink(level, line);
}

}  // namespace velmix
