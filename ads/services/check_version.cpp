/*
 * Starts the Firebase services with their remote configuration and, independently, looks for an
 * app update. StartServices checks the dependencies in the background and only then starts
 * messaging and the configuration routines; checkUpdate decides whether the update prompt appears.
 * A failed dependency check and a finished fetch both lead to EndFetch, so whoever waits for
 * fetchEnded is released either way.
 */
#include "ads/services/check_version.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "common/preference_keys.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/io/preferences.h"
#include "platform/analytics.h"
#include "platform/crash_reports.h"
#include "platform/messaging.h"
#include "platform/service_dependencies.h"
#include "platform/store_page.h"

namespace velmix {
namespace {

constexpr std::string_view kRemoteHotTrend = "hot_trend";
constexpr int kDefaultHotTrend = 70;

std::string TimeText(RemoteConfig::Time time) {
  // The conversion to time_t leaves whole seconds; the start of the epoch gives "1970-01-01
  // 00:00:00 UTC".
  return fmt::format("{:%Y-%m-%d %H:%M:%S} UTC", fmt::gmtime(std::chrono::system_clock::to_time_t(time)));
}

std::string_view EndText(RemoteConfig::FetchEnd end) {
  if (end == RemoteConfig::FetchEnd::kCancelled) return "Fetch canceled.";
  if (end == RemoteConfig::FetchEnd::kFailed) return "Fetch encountered an error.";
  return "Fetch completed successfully!";
}

Result<> StartCollecting(const AppServices& services) {
  auto available = services.dependencies.Check();
  // Analytics and crash reports are switched on only after the check has passed. The result goes
  // back to StartServices, which logs the reason for a failure.
  if (available) {
    services.analytics.SetCollectionEnabled(true);
    services.crashReports.SetCollectionEnabled(true);
  }
  return available;
}

}  // namespace

void checkVersion::Start() {
  mVersionCode = versionCode;
  ShowUpdatePrompt(false);
  appUpdateManager = &services_.updates;
  StartRoutine(StartServices());
  StartRoutine(checkUpdate());
}

Routine checkVersion::StartServices() {
  // The lambda captures a copy of the services and not this, so the background work does not
  // depend on the component's life.
  auto starting = engine().InBackground([services = services_] { return StartCollecting(services); });
  if (const auto available = co_await starting; !available) {
    LogError("Could not resolve all Firebase dependencies: {}", available.error().message);
    // No fetch follows on this path, so its end has to be announced here.
    EndFetch();
    co_return;
  }
  StartRoutine(services_.messaging.Listen(OnTokenReceived, OnMessageReceived));
  InitializeFirebase();
  Log("can to use");
}

void checkVersion::InitializeFirebase() {
  // None of the three waits for another. The listener loops without an exit, so awaiting it here
  // would hold up the other two.
  StartRoutine(ListenForConfigUpdates());
  StartRoutine(SetDefaults());
  StartRoutine(FetchDataAsync());
}

Routine checkVersion::SetDefaults() {
  RemoteConfig::Values defaults;
  defaults.emplace(kRemoteHotTrend, std::to_string(kDefaultHotTrend));
  co_await services_.remoteConfig.SetDefaults(std::move(defaults));
  Log("RemoteConfig configured and ready!");
}

Routine checkVersion::FetchDataAsync() {
  Log("Fetching data...");
  try {
    // A cache age of zero asks for fresh values instead of reusing ones fetched earlier.
    const auto end = co_await services_.remoteConfig.Fetch(std::chrono::seconds::zero());
    co_await FetchComplete(end);
  } catch (const std::exception& exception) {
    LogError(exception.what());  // whoever waits for the end of the fetch must not wait for ever
  }
  EndFetch();
}

Routine checkVersion::FetchComplete(RemoteConfig::FetchEnd end) {
  Log(EndText(end));
  const RemoteConfig::Info info = services_.remoteConfig.info();
  // The branches go by the status in info; the end passed in only chooses the first log line.
  if (info.status == RemoteConfig::FetchStatus::kSuccess) {
    // Fetched values take effect on activation, so reading the hot trend has to wait for it.
    co_await Activate();
    if (const auto hotTrend = services_.remoteConfig.GetLong(kRemoteHotTrend)) {
      // The value is narrowed to 32 bits, so the remote setting has to stay within that range.
      engine().preferences().SetInt(preference::kHotTrend, static_cast<std::int32_t>(*hotTrend));
    } else {
      Log(hotTrend.error());
    }
  } else if (info.status == RemoteConfig::FetchStatus::kPending) {
    Log("Latest Fetch call still pending.");
  } else if (info.failureReason == RemoteConfig::FailureReason::kThrottled) {
    Log("Fetch throttled until {}", TimeText(info.throttledEndTime));
  } else if (info.failureReason == RemoteConfig::FailureReason::kError) {
    Log("Fetch failed for unknown reason");
  }
}

Routine checkVersion::Activate() {
  // Read before the wait, so that the log names the fetch being activated even if another one ends
  // meanwhile.
  const auto fetchTime = services_.remoteConfig.info().fetchTime;
  co_await services_.remoteConfig.Activate();
  Log("Remote data loaded and ready (last fetch time {}).", TimeText(fetchTime));
}

void checkVersion::EndFetch() {
  // Set before the signal, so a handler that looks at the flag already finds it true, and a
  // latecomer can test it instead of waiting for a signal that has passed.
  hasFetchEnded_ = true;
  fetchEnded.Emit();
}

Routine checkVersion::ListenForConfigUpdates() {
  for (;;) {
    auto updatedKeys = co_await services_.remoteConfig.NextUpdate();
    // An error is only logged by the handler, after which the loop asks for the next update.
    co_await ConfigUpdateListenerEventHandler(std::move(updatedKeys));
  }
}

Routine checkVersion::ConfigUpdateListenerEventHandler(Result<std::vector<std::string>> updatedKeys) {
  if (!updatedKeys) {
    Log("Error occurred while listening: {}", updatedKeys.error().message);
    co_return;
  }
  Log(fmt::format("Auto-fetch has received a new config. Updated keys: {}", fmt::join(*updatedKeys, ", ")));
  co_await Activate();
}

// The token identifies the installation, so it stays out of the log.
void checkVersion::OnTokenReceived(const std::string& /*token*/) {}

void checkVersion::OnMessageReceived(const std::string& message) { Log(message); }

Routine checkVersion::checkUpdate() {
  const auto info = co_await appUpdateManager->GetAppUpdateInfo();
  if (info) {
    // Kept even when no update is available, since StartImmediateUpdate needs it.
    appUpdateInfoResult = *info;
    Log("{}", info->availableVersionCode);
  }
  // A failed query counts as no update, and the prompt stays hidden.
  ShowUpdatePrompt(info && info->updateAvailable);
}

void checkVersion::updateNow() { StartRoutine(StartImmediateUpdate()); }

Routine checkVersion::StartImmediateUpdate() {
  // Empty until checkUpdate has had an answer; a call before that does nothing.
  if (!appUpdateInfoResult) co_return;
  auto update =
      appUpdateManager->StartImmediateUpdate(*appUpdateInfoResult, {.allowAssetPackDeletion = true});
  // Hidden as soon as the update is requested, without waiting for its result, which is then
  // dropped.
  ShowUpdatePrompt(false);
  std::ignore = co_await update;
}

void checkVersion::ShowUpdatePrompt(bool shown) {
  if (auto* prompt = forceUpdate.get()) prompt->SetActive(shown);
}

void checkVersion::ratingApp() { services_.storePage.Open(); }

void checkVersion::destroyApp() { engine().Quit(); }

}  // namespace velmix
