#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"
#include "engine/scene/routine.h"

namespace velmix {

/// Named values that the maker can change without a new version. Fetched values are held back until they are
/// activated, and a name without an active value reads as its default. Main thread only.
class RemoteConfig {
 public:
  using Values = std::map<std::string, std::string, std::less<>>;
  using Time = std::chrono::system_clock::time_point;

  enum class FetchEnd { kCompleted, kFailed, kCancelled };
  enum class FetchStatus { kSuccess, kFailure, kPending };
  enum class FailureReason { kNone, kThrottled, kError };

  /// About the last fetch.
  struct Info {
    FetchStatus status = FetchStatus::kPending;
    FailureReason failureReason = FailureReason::kNone;
    Time fetchTime;
    Time throttledEndTime;
  };

  virtual ~RemoteConfig() = default;

  virtual Routine SetDefaults(Values defaults) = 0;

  /// Asks the server, unless the values at hand are younger than `cacheAge`.
  virtual Task<FetchEnd> Fetch(std::chrono::seconds cacheAge) = 0;
  virtual Info info() const = 0;
  virtual Routine Activate() = 0;

  /// Waits until values change on the server, fetches them, and gives their names.
  virtual Task<Result<std::vector<std::string>>> NextUpdate() = 0;

  /// Fails for a value that is not a whole number of 64 bits.
  virtual Result<std::int64_t> GetLong(std::string_view name) const = 0;
};

}  // namespace velmix
