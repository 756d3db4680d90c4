#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "editor/gallery/pictra.h"
#include "engine/scene/component.h"

// How the gallery's answers get from its thread to the main thread.

namespace velmix {

/// Runs what other threads post, on a scene object of its own that is kept across scene loads.
class PictraCallbackHelper final : public Component {
 public:
  /// The end that other threads hold. It may outlive the engine.
  class Dispatcher {
   public:
    explicit Dispatcher(std::shared_ptr<MainQueue> mainQueue) : mainQueue_(std::move(mainQueue)) {}

    /// The action runs in the next frame, after any that is already pending.
    void Post(std::function<void()> action);
    /// The pending action, or none.
    std::function<void()> Take();

   private:
    std::shared_ptr<MainQueue> mainQueue_;
    std::mutex mutex_;
    std::function<void()> mainThreadAction;
  };

  /// Makes the object and its helper.
  static PictraCallbackHelper& Create(Engine& engine);

  explicit PictraCallbackHelper(std::shared_ptr<Dispatcher> dispatcher)
      : dispatcher_(std::move(dispatcher)) {}

  const std::shared_ptr<Dispatcher>& dispatcher() const { return dispatcher_; }

  bool autoDestroyWithCallback = true;

 private:
  void Update() override;

  std::shared_ptr<Dispatcher> dispatcher_;
};

class PictraPermissionCallbackAndroid final : public Gallery::PermissionReceiver {
 public:
  PictraPermissionCallbackAndroid(Engine& engine, std::function<void(Permission)> continuation);

  void OnPermissionResult(int result) override;

 private:
  std::function<void(Permission)> continuation_;
  std::shared_ptr<PictraCallbackHelper::Dispatcher> dispatcher_;
};

/// Holds one of the two callbacks.
class PictraMediaReceiveCallbackAndroid final : public Gallery::MediaReceiver {
 public:
  PictraMediaReceiveCallbackAndroid(Engine& engine, MediaPickCallback single,
                                    MediaPickMultipleCallback multiple);

  void OnMediaReceived(const std::string& path) override;
  void OnMultipleMediaReceived(const std::string& paths) override;

 private:
  MediaPickCallback callback;
  MediaPickMultipleCallback callbackMultiple;
  std::shared_ptr<PictraCallbackHelper::Dispatcher> dispatcher_;
};

}  // namespace velmix
