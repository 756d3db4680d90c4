#pragma once

#include <mutex>
#include <string>

#include "desktop/services/bounded_file.h"
#include "platform/analytics.h"
#include "platform/crash_reports.h"
#include "platform/service_dependencies.h"

// Analytics events and crash reports stay on this computer, in bounded files in the app data folder. Their
// names begin with a dot, which no cached file's does.

namespace velmix {

class Clock;

inline constexpr std::string_view kAnalyticsFile = ".analytics.jsonl";
inline constexpr std::string_view kCrashReportsFile = ".crashes.log";

/// Available if the folder can be written.
class RecordsFolder final : public ServiceDependencies {
 public:
  explicit RecordsFolder(std::string folder) : folder_(std::move(folder)) {}

  Result<> Check() override;

 private:
  std::string folder_;
};

/// One line of JSON for each event: {"time":SECONDS,"event":NAME,"parameters":{...}}.
class LocalAnalytics final : public Analytics {
 public:
  LocalAnalytics(const std::string& folder, const Clock& clock);

  void SetCollectionEnabled(bool enabled) override;
  void LogEvent(std::string_view name, const std::vector<Parameter>& parameters) override;

 private:
  BoundedFile file_;
  const Clock& clock_;
  std::mutex mutex_;
  bool enabled_ = false;
};

/// On a fatal signal, writes its number, the time and the stack, and then lets the signal take its course.
/// Signals belong to the whole process, so only one of these collects at a time.
class LocalCrashReports final : public CrashReports {
 public:
  explicit LocalCrashReports(const std::string& folder);
  ~LocalCrashReports() override;

  void SetCollectionEnabled(bool enabled) override;

 private:
  BoundedFile file_;
};

}  // namespace velmix
