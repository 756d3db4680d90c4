/*
 * Appends analytics events and crash reports to bounded files. LogEvent works under its object's
 * mutex. Crash collection is state of the whole process: switching it on installs ReportCrash for
 * the fatal signals and saves the earlier actions, and switching it off, destroying the collector
 * or a crash puts them back. A mutex orders the switching, while the handler, which must not wait
 * for a lock, goes by an atomic pointer.
 */
#include "desktop/services/local_records.h"

#include <execinfo.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <charconv>
#include <csignal>
#include <nlohmann/json.hpp>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/io/files.h"

namespace velmix {
namespace {

constexpr std::array kFatalSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

std::mutex collectingMutex;
// Null while nobody collects.
std::atomic<const BoundedFile*> collecting = nullptr;
// Entry i belongs to kFatalSignals[i], and is valid once collection has begun.
std::array<struct sigaction, kFatalSignals.size()> earlierActions;

void RestoreEarlierActions() {
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
    sigaction(kFatalSignals[i], &earlierActions[i], nullptr);
}

void WriteNumber(int report, std::string_view label, long number) {
  // Room for any 64-bit number, which takes at most 20 characters with its sign. to_chars
  // allocates nothing, as a signal handler requires.
  std::array<char, 24> digits{};
  BoundedFile::Write(report, label);
  BoundedFile::Write(report, {digits.data(), std::to_chars(digits.begin(), digits.end(), number).ptr});
}

void ReportCrash(int signal) {
  // Comes first, so that a second fault while the report is written goes to the earlier action and
  // not back in here.
  RestoreEarlierActions();
  // If two threads crash at once, one gets the file and the other finds null and writes nothing.
  const BoundedFile* file = collecting.exchange(nullptr);
  if (const int report = file ? file->Open() : -1; report >= 0) {
    WriteNumber(report, "Signal ", signal);
    WriteNumber(report, " at ", time(nullptr));
    BoundedFile::Write(report, "\n");
    std::array<void*, 64> stack{};
    backtrace_symbols_fd(stack.data(), backtrace(stack.data(), stack.size()), report);
    close(report);
  }
  // The signal is blocked while its own handler runs, so this one stays pending until the return
  // and then meets the restored action.
  raise(signal);
}

void StopCollecting(const BoundedFile* file) {
  std::lock_guard lock(collectingMutex);
  // Does nothing unless this very file is in use, so destroying an idle collector leaves another's
  // handlers in place.
  if (collecting.compare_exchange_strong(file, nullptr)) RestoreEarlierActions();
}

}  // namespace

Result<> RecordsFolder::Check() {
  if (!MakeFolder(folder_) || access(folder_.c_str(), W_OK) != 0) return Error{"UnavailablePermission"};
  return {};
}

LocalAnalytics::LocalAnalytics(const std::string& folder, const Clock& clock)
    : file_(folder + "/" + std::string(kAnalyticsFile)), clock_(clock) {}

void LocalAnalytics::SetCollectionEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  enabled_ = enabled;
}

void LocalAnalytics::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
  using Json = nlohmann::ordered_json;
  std::lock_guard lock(mutex_);
  if (!enabled_) return;

  Json event{{"time", std::chrono::system_clock::to_time_t(clock_.WallTime())},
             {"event", name},
             {"parameters", Json::object()}};
  for (const Parameter& parameter : parameters) {
    std::visit([&](const auto& value) { event["parameters"][parameter.name] = value; }, parameter.value);
  }
  // Line breaks inside strings are escaped, which keeps an event on one line. Bytes that aren't
  // UTF-8 are replaced, where the default would throw.
  const std::string line = event.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";

  const int record = file_.Open();
  if (record < 0 || !BoundedFile::Write(record, line)) LogWarning("Could not record the event {}", name);
  if (record >= 0) close(record);
}

LocalCrashReports::LocalCrashReports(const std::string& folder)
    : file_(folder + "/" + std::string(kCrashReportsFile)) {}

LocalCrashReports::~LocalCrashReports() { StopCollecting(&file_); }

void LocalCrashReports::SetCollectionEnabled(bool enabled) {
  if (!enabled) return StopCollecting(&file_);
  std::lock_guard lock(collectingMutex);
  // If a file was in use already, the handlers are installed and just the file changes. Installing
  // them again would save ReportCrash as its own earlier action.
  if (collecting.exchange(&file_)) return;

  // The first call loads a library, which a signal handler can't.
  void* frame = nullptr;
  backtrace(&frame, 1);

  struct sigaction action {};
  action.sa_handler = ReportCrash;
  // Uses the thread's alternate stack if it has one, since after a stack overflow the ordinary one
  // has no room for a handler.
  action.sa_flags = SA_ONSTACK;
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
    sigaction(kFatalSignals[i], &action, &earlierActions[i]);
}

}  // namespace velmix
