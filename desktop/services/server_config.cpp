/*
 * Holds remote values in three maps. Download replaces `fetched_`, Activate copies that to
 * `active_`, and GetLong reads `active_` and then `defaults_`, so a downloaded value has no effect
 * until Activate. Fetch and NextUpdate share Download, and with it the pause after the server has
 * asked for a rest.
 */
#include "desktop/services/server_config.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/base/strings.h"
#include "engine/engine.h"

namespace velmix {
namespace {

constexpr std::chrono::minutes kThrottleTime{1};

// The number 5 becomes "5" and true becomes "true", while an array or object becomes empty text.
std::string ValueText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  return value.is_structured() ? "" : value.dump();
}

std::vector<std::string> ChangedNames(const RemoteConfig::Values& before, const RemoteConfig::Values& after) {
  std::vector<std::pair<std::string, std::string>> changes;
  // Needs both maps in order. From {a:1, b:2} to {a:1, b:3, c:4} it yields (b,2), (b,3) and (c,4);
  // the set then makes that b and c.
  std::set_symmetric_difference(before.begin(), before.end(), after.begin(), after.end(),
                                std::back_inserter(changes));
  std::set<std::string> names;
  for (const auto& change : changes) names.insert(change.first);
  return {names.begin(), names.end()};
}

}  // namespace

RemoteConfig::Time ServerConfig::Now() const { return documents_.engine().clock().WallTime(); }

Routine ServerConfig::SetDefaults(Values defaults) {
  defaults_ = std::move(defaults);
  co_return;
}

Task<RemoteConfig::FetchEnd> ServerConfig::Fetch(std::chrono::seconds cacheAge) {
  // After a failure the age doesn't count, and the server is asked again.
  if (info_.status == FetchStatus::kSuccess && Now() - info_.fetchTime < cacheAge)
    co_return FetchEnd::kCompleted;
  const auto downloaded = co_await Download();
  co_return downloaded ? FetchEnd::kCompleted : FetchEnd::kFailed;
}

Task<Result<>> ServerConfig::Download() {
  // During the pause no request is made, and `info_` keeps telling of the failure that began it.
  if (Now() < info_.throttledEndTime) co_return Error{"Throttled"};

  const auto document = co_await documents_.Get("config.json");
  if (!document) {
    const bool throttled = ServiceDocuments::IsThrottling(document.error());
    info_.status = FetchStatus::kFailure;
    info_.failureReason = throttled ? FailureReason::kThrottled : FailureReason::kError;
    if (throttled) info_.throttledEndTime = Now() + kThrottleTime;
    co_return document.error();
  }
  // Reached only with a document in hand, so a failed download leaves the former values.
  fetched_.clear();
  for (const auto& item : document->items()) fetched_.emplace(item.key(), ValueText(item.value()));
  // Also resets the failure reason and the end of the pause.
  info_ = {.status = FetchStatus::kSuccess, .fetchTime = Now()};
  co_return Result<>();
}

Routine ServerConfig::Activate() {
  active_ = fetched_;
  co_return;
}

Task<Result<std::vector<std::string>>> ServerConfig::NextUpdate() {
  for (;;) {
    co_await Seconds(ServiceDocuments::kPollSeconds);
    // Copied after the wait, so what a Fetch brought in meanwhile is not reported as a change.
    const Values before = fetched_;
    const auto downloaded = co_await Download();
    // A failure, the pause included, ends the watch; to go on, the caller must call again.
    if (!downloaded) co_return downloaded.error();
    if (fetched_ != before) co_return ChangedNames(before, fetched_);
  }
}

Result<std::int64_t> ServerConfig::GetLong(std::string_view name) const {
  // An active value that isn't a whole number is an error and doesn't fall back to the default.
  const Values& values = active_.contains(name) ? active_ : defaults_;
  const auto found = values.find(name);
  const auto number = found == values.end() ? std::nullopt : ParseInteger(found->second);
  if (!number) return Error{"The remote value " + std::string(name) + " is not a whole number"};
  return *number;
}

}  // namespace velmix
