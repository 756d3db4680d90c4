#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/signal.h"
#include "engine/scene/component.h"
#include "platform/app_updates.h"
#include "platform/remote_config.h"

namespace velmix {

class Analytics;
class CrashReports;
class Messaging;
class ServiceDependencies;
class StorePage;

/// The services that `checkVersion` looks after. The first three are used on a worker thread, and so outlive
/// the engine.
struct AppServices {
  ServiceDependencies& dependencies;
  Analytics& analytics;
  CrashReports& crashReports;
  Messaging& messaging;
  RemoteConfig& remoteConfig;
  AppUpdates& updates;
  const StorePage& storePage;
};

/// The start scene's keeper of the app's services. It publishes the version code, starts the services, copies
/// the remote "hot_trend" into the preferences, and offers an update if there is one.
class checkVersion final : public Component {
 public:
  explicit checkVersion(AppServices services) : services_(services) {}

  /// As the content server knows it.
  std::string versionCode;
  /// The update prompt. Optional.
  Handle<Object> forceUpdate;

  /// A copy of `versionCode` for those who don't hold the component. Empty until it has started.
  static inline std::string mVersionCode;

  /// Emitted once, when "hot_trend" is as fresh as it will get: stored, or else the fetch has failed or could
  /// not be made.
  Signal<> fetchEnded;
  bool hasFetchEnded() const { return hasFetchEnded_; }

  void updateNow();
  /// Opens the app's store page.
  void ratingApp();
  void destroyApp();

 private:
  void Start() override;

  Routine StartServices();
  void InitializeFirebase();
  Routine SetDefaults();
  Routine FetchDataAsync();
  Routine FetchComplete(RemoteConfig::FetchEnd end);
  Routine Activate();
  void EndFetch();
  Routine ListenForConfigUpdates();
  Routine ConfigUpdateListenerEventHandler(Result<std::vector<std::string>> updatedKeys);
  static void OnTokenReceived(const std::string& token);
  static void OnMessageReceived(const std::string& message);

  Routine checkUpdate();
  Routine StartImmediateUpdate();
  void ShowUpdatePrompt(bool shown);

  AppServices services_;
  AppUpdates* appUpdateManager = nullptr;
  std::optional<AppUpdateInfo> appUpdateInfoResult;
  bool hasFetchEnded_ = false;
};

}  // namespace velmix
