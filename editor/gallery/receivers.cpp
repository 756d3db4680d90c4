/*
 * Carries the gallery's answers over to the main thread. A receiver's constructor makes a helper
 * object among the engine's kept objects and holds on to its dispatcher. When an answer comes, the
 * receiver posts a closure with its own copies of the callback and the data. The helper's next
 * `Update` takes that closure, runs it and destroys the object.
 */
#include "editor/gallery/receivers.h"

#include "engine/base/log.h"
#include "engine/engine.h"

namespace velmix {

void PictraCallbackHelper::Dispatcher::Post(std::function<void()> action) {
  {
    std::lock_guard lock(mutex_);
    // Chains instead of queueing: after posts A and B in one frame, the slot holds one closure
    // that runs A, then B.
    mainThreadAction = [earlier = std::move(mainThreadAction), action = std::move(action)] {
      if (earlier) earlier();
      action();
    };
  }
  // Wakes after the lock is released, so the main thread doesn't wake into a held mutex.
  mainQueue_->Wake();
}

std::function<void()> PictraCallbackHelper::Dispatcher::Take() {
  std::lock_guard lock(mutex_);
  // Emptying the slot under the lock makes an action run once. The caller runs it after the lock
  // is gone, so it may itself post.
  return std::exchange(mainThreadAction, nullptr);
}

PictraCallbackHelper& PictraCallbackHelper::Create(Engine& engine) {
  Object& object = engine.kept().AddChild("PictraCallbackHelper");
  return object.Add<PictraCallbackHelper>(std::make_shared<Dispatcher>(engine.mainQueue()));
}

void PictraCallbackHelper::Update() {
  const auto action = dispatcher_->Take();
  if (!action) return;
  LogExceptions("A gallery callback", action);
  if (autoDestroyWithCallback) object().Destroy();
}

PictraPermissionCallbackAndroid::PictraPermissionCallbackAndroid(Engine& engine,
                                                                 std::function<void(Permission)> continuation)
    : continuation_(std::move(continuation)),
      dispatcher_(PictraCallbackHelper::Create(engine).dispatcher()) {}

void PictraPermissionCallbackAndroid::OnPermissionResult(int result) {
  dispatcher_->Post(
      [continuation = continuation_, result] { continuation(static_cast<Permission>(result)); });
}

PictraMediaReceiveCallbackAndroid::PictraMediaReceiveCallbackAndroid(Engine& engine, MediaPickCallback single,
                                                                     MediaPickMultipleCallback multiple)
    : callback(std::move(single)),
      callbackMultiple(std::move(multiple)),
      dispatcher_(PictraCallbackHelper::Create(engine).dispatcher()) {}

void PictraMediaReceiveCallbackAndroid::OnMediaReceived(const std::string& path) {
  dispatcher_->Post([picked = callback, path] { picked.Call(path); });
}

void PictraMediaReceiveCallbackAndroid::OnMultipleMediaReceived(const std::string& paths) {
  dispatcher_->Post([picked = callbackMultiple, list = SplitPaths(paths)] { picked.Call(list); });
}

}  // namespace velmix
