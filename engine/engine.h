#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/main_queue.h"
#include "engine/graph/variables.h"
#include "engine/host.h"
#include "engine/media/audio_format.h"
#include "engine/scene/future.h"
#include "engine/scene/object.h"
#include "engine/scene/scheduler.h"

namespace velmix {

class AudioMixer;
class Preferences;
class Screen;
class ThreadPool;

namespace internal {

/// Work that waits for a worker. What it owns, such as a whole file, is let go as soon as nobody waits for
/// its answer, not only once a worker comes to it.
template <typename Work>
class QueuedWork {
 public:
  QueuedWork(Work work, std::stop_token abandonment)
      : work_(std::move(work)), dropping_(std::move(abandonment), Dropping{*this}) {}

  /// Empty if it has been taken or let go.
  std::optional<Work> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(work_, std::nullopt);
  }

 private:
  struct Dropping {
    void operator()() const { queued.Take(); }
    QueuedWork& queued;
  };

  std::mutex mutex_;
  std::optional<Work> work_;
  std::stop_callback<Dropping> dropping_;
};

}  // namespace internal

/// Owns the scene and runs its frames. The host calls `Step`, then sleeps for `SecondsToNextFrame` or until
/// the main queue wakes it. Main thread only, unless a member says otherwise.
///
/// A frame: a scene that was asked for is loaded; posted tasks run; new components start; components update;
/// routines resume; the scene is laid out and cameras render; the routines that wait for the end of the frame
/// resume; what was destroyed is freed.
class Engine {
 public:
  explicit Engine(Host host);
  ~Engine();

  void Step();
  std::uint64_t frame() const { return frame_; }
  /// Seconds on the clock when this frame began, and since the one before.
  double time() const { return time_; }
  double deltaTime() const { return deltaTime_; }

  /// An engine in which nothing happens idles at five frames a second. Whoever animates, or polls something
  /// that is under way, calls this in each frame, and gets the next one at the display's rate.
  void RequestFrame() { frameRequested_ = true; }
  /// Asks for the next frame without any pause, for work that goes as fast as it can.
  void Hurry() { hurried_ = true; }
  double SecondsToNextFrame() const;

  using SceneBuilder = std::function<void(Object& root)>;
  void AddScene(int buildIndex, std::string name, SceneBuilder build);
  /// Replaces the open scene at the start of the next frame.
  void LoadScene(int buildIndex);
  /// The open scene's root, which bears the scene's name. It fills the screen.
  Object& scene() const { return *scene_; }
  /// The root of what is kept across scene loads. It fills the screen, over the scene.
  Object& kept() const { return *kept_; }
  /// The parent of both.
  Object& root() const { return *root_; }

  /// The first active component that is a `T`, or null.
  template <typename T>
  T* Find() const {
    for (T* component : root_->GetAllInChildren<T>()) {
      if (component->active()) return component;
    }
    return nullptr;
  }

  /// The host reports that the window was hidden or is back. Hiding pauses the app, unless it is held awake.
  /// A paused app runs no frames, unless `runInBackground` is set.
  void SetHidden(bool hidden);
  bool hidden() const { return hidden_; }
  bool paused() const { return paused_; }
  /// While a copy of the token lives, hiding the window does not pause the app.
  std::shared_ptr<void> HoldAwake() const { return awake_; }
  bool runInBackground = false;

  /// Asks the host to end the program.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  /// Whose work runs in the background. Each has workers of its own.
  enum class Lane {
    /// The user's own, such as their photo or clip.
    kOwn,
    /// What a content server sent, which may keep its workers for as long as a hostile file makes it.
    kServer,
  };

  /// Runs `work` on another thread, unless its future is dropped first: then `work` is destroyed at once,
  /// also while it waits for a worker. It may outlive the caller, so it owns what it uses, or uses what
  /// outlives the engine. A `work` that takes a `std::stop_token` is asked to stop when its future is
  /// dropped, as happens to all at a quit, and may then give up midway. While `work` waits for a worker,
  /// setting `urgent` puts it ahead of the others of its lane.
  template <typename Work>
  auto InBackground(Work work, Lane lane = Lane::kOwn,
                    std::shared_ptr<const std::atomic<bool>> urgent = nullptr) {
    constexpr bool kStoppable = std::is_invocable_v<Work&, std::stop_token>;
    using Answer = typename std::conditional_t<kStoppable, std::invoke_result<Work&, std::stop_token>,
                                               std::invoke_result<Work&>>::type;
    Promise<Answer> promise;
    auto future = promise.future();
    auto queued = std::make_shared<internal::QueuedWork<Work>>(std::move(work), promise.abandonment());
    Submit(
        lane,
        [promise, queued = std::move(queued)] {
          try {
            auto owned = queued->Take();
            if (!owned || promise.abandoned()) return;
            if constexpr (kStoppable) {
              promise.Resolve((*owned)(promise.abandonment()));
            } else {
              promise.Resolve((*owned)());
            }
          } catch (const std::exception&) {
            promise.Reject(std::current_exception());
          }
        },
        std::move(urgent));
    return future;
  }

  const Host& host() const { return host_; }
  const Clock& clock() const { return *host_.clock; }
  const Folders& folders() const { return host_.folders; }
  /// These throw if the host has none.
  const ImageCodec& imageCodec() const;
  Painter& painter() const;
  const MediaOpener& mediaOpener() const;
  /// The output's sample rate and channel count, with or without a sound device. Any thread.
  AudioFormat audioFormat() const;
  AudioMixer& mixer() const { return *mixer_; }
  const std::shared_ptr<MainQueue>& mainQueue() const { return mainQueue_; }
  /// For splitting pixel work across the cores. Never wait for a file or the network on it.
  ThreadPool& pixelWorkers() const { return *pixelWorkers_; }
  Screen& screen() const { return *screen_; }
  Variables& globals() { return globals_; }
  Preferences& preferences() const { return *preferences_; }
  Web& web() const { return *web_; }

 private:
  friend class Component;
  friend class Object;

  struct SceneEntry {
    std::string name;
    SceneBuilder build;
  };

  void OpenScene(int buildIndex);
  void StartNewComponents();
  /// Calls `call` on every component that has started and is active.
  void ForEachRunning(const std::function<void(Component&)>& call);
  void Bury(std::unique_ptr<Referable> destroyed);
  void FreeDestroyed();
  void Submit(Lane lane, std::function<void()> task, std::shared_ptr<const std::atomic<bool>> urgent);

  Host host_;
  std::shared_ptr<MainQueue> mainQueue_ = std::make_shared<MainQueue>();
  std::unique_ptr<ThreadPool> pixelWorkers_;
  std::unique_ptr<ThreadPool> backgroundWorkers_;
  std::unique_ptr<ThreadPool> serverWorkers_;
  std::unique_ptr<Preferences> preferences_;
  std::unique_ptr<Web> web_;
  std::unique_ptr<AudioMixer> mixer_;
  std::unique_ptr<Screen> screen_;
  Variables globals_;
  Scheduler scheduler_;

  std::map<int, SceneEntry> scenes_;
  std::optional<int> nextScene_;
  std::unique_ptr<Object> root_;
  Object* scene_ = nullptr;
  Object* kept_ = nullptr;
  std::vector<std::unique_ptr<Referable>> destroyed_;

  std::uint64_t frame_ = 0;
  double time_ = 0;
  double deltaTime_ = 0;
  bool frameRequested_ = false;
  bool hurried_ = false;
  bool hidden_ = false;
  bool paused_ = false;
  bool quitRequested_ = false;
  std::shared_ptr<void> awake_ = std::make_shared<int>();
};

}  // namespace velmix
