/*
 * Runs the frames and owns what they drive: the object tree, the routines, the main queue and the
 * worker pools. `Step` makes one frame, and `SecondsToNextFrame` tells how long to wait for the
 * next. Within a frame a requested scene opens first, then come queued tasks, starts, updates,
 * layout and rendering, and destroyed objects are freed last. `LoadScene` and `Bury` only take
 * note, so the component pointers gathered for a pass stay valid while it runs.
 */
#include "engine/engine.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/thread_pool.h"
#include "engine/io/preferences.h"
#include "engine/io/web.h"
#include "engine/media/audio_mixer.h"
#include "engine/ui/screen.h"

namespace velmix {
namespace {

constexpr double kIdleFrameSeconds = 0.2;
constexpr double kDisplayFrameSeconds = 1.0 / 60;
/// Routines count frames to let each other take turns, not to pass time, so theirs follow quickly.
constexpr double kRoutineFrameSeconds = 0.002;
constexpr int kBackgroundThreads = 4;
constexpr int kServerThreads = 4;

// Lists parents before their children, which is the order in which components start, update and
// render. An inactive object leaves out its whole subtree, since the walk returns before it
// reaches the children.
void CollectActive(const Object& object, std::vector<Component*>& found) {
  if (!object.activeSelf()) return;
  for (const auto& component : object.components()) {
    if (component->enabled()) found.push_back(component.get());
  }
  for (const auto& child : object.children()) CollectActive(*child, found);
}

/// The pointers last to the end of the frame, whatever is destroyed meanwhile.
std::vector<Component*> ActiveComponents(const Object& root) {
  std::vector<Component*> found;
  CollectActive(root, found);
  return found;
}

}  // namespace

Engine::Engine(Host host)
    : host_(std::move(host)),
      pixelWorkers_(std::make_unique<ThreadPool>(static_cast<int>(std::thread::hardware_concurrency()) - 1)),
      backgroundWorkers_(std::make_unique<ThreadPool>(kBackgroundThreads)),
      serverWorkers_(std::make_unique<ThreadPool>(kServerThreads)),
      preferences_(std::make_unique<Preferences>(host_.folders.appData + "/preferences")),
      web_(std::make_unique<Web>(*this)),
      mixer_(std::make_unique<AudioMixer>(*host_.clock, host_.soundDevice)),
      screen_(std::make_unique<Screen>(*this)),
      scheduler_(*host_.clock, mainQueue_),
      root_(std::make_unique<Object>(*this, nullptr, "Root")),
      time_(host_.clock->Now()) {
  // `OpenScene` replaces only the first of these, so what lies under the second outlives a change
  // of scene.
  scene_ = &root_->AddChild("Scene");
  kept_ = &root_->AddChild("Kept");
}

Engine::~Engine() {
  // Components go first, while the queue, the pools and the screen still exist for their
  // destructors. The queue is closed before the pools go, so a task still running by then finds it
  // closed.
  root_->DestroyChildren();
  FreeDestroyed();
  mainQueue_->Close();
  backgroundWorkers_.reset();
  serverWorkers_.reset();
}

void Engine::Step() {
  if (paused_ && !runInBackground) return;
  ++frame_;
  scheduler_.BeginFrame();
  const double now = clock().Now();
  deltaTime_ = now - std::exchange(time_, now);
  // Cleared before any component runs, so that a request made during this frame counts towards the
  // next.
  frameRequested_ = hurried_ = false;

  // Emptied before the scene is built, so a builder that calls `LoadScene` gets its scene in the
  // next frame.
  if (const auto buildIndex = std::exchange(nextScene_, std::nullopt)) OpenScene(*buildIndex);
  mainQueue_->Drain();
  StartNewComponents();
  ForEachRunning([](Component& component) { component.Update(); });
  scheduler_.ResumeAfterUpdate();
  screen_->LayOut();
  ForEachRunning([](Component& component) { component.Render(); });
  scheduler_.ResumeAtEndOfFrame();
  FreeDestroyed();
}

double Engine::SecondsToNextFrame() const {
  if (paused_ && !runInBackground) return kIdleFrameSeconds;
  if (hurried_ || nextScene_) return 0;
  // Requested frames keep a fixed beat: counted from the last one, each late wake-up would lower the rate.
  const double nextBeat = (std::floor(time_ / kDisplayFrameSeconds + 0.25) + 1) * kDisplayFrameSeconds;
  // The quarter of a beat above lets a frame that comes slightly early count for the beat it was
  // meant for. One at 59.8 beats is followed by beat 61, not by beat 60 almost at once.
  const double due = frameRequested_ ? nextBeat : time_ + kIdleFrameSeconds;
  const double untilNext = std::max(0.0, due - clock().Now());
  // Routines can bring the frame forward, but to no less than 2 ms from now, unless the frame
  // itself is due sooner.
  return std::min(untilNext, std::max(kRoutineFrameSeconds, scheduler_.SecondsUntilDue()));
}

void Engine::AddScene(int buildIndex, std::string name, SceneBuilder build) {
  scenes_[buildIndex] = {std::move(name), std::move(build)};
}

// The caller may belong to the scene that is about to go, so the change waits for the next `Step`.
// A second call before then replaces the first.
void Engine::LoadScene(int buildIndex) {
  if (!scenes_.contains(buildIndex)) return LogError("There is no scene {}", buildIndex);
  nextScene_ = buildIndex;
}

void Engine::SetHidden(bool hidden) {
  hidden_ = hidden;
  const bool heldAwake = awake_.use_count() > 1;
  // Being held awake prevents only the pause: coming back into view resumes whatever the count.
  if (hidden == paused_ || (hidden && heldAwake)) return;
  paused_ = hidden;
  ForEachRunning([hidden](Component& component) { component.OnPause(hidden); });
  Hurry();
}

const ImageCodec& Engine::imageCodec() const {
  if (!host_.imageCodec) throw std::logic_error("the host has no image codec");
  return *host_.imageCodec;
}

const MediaOpener& Engine::mediaOpener() const {
  if (!host_.mediaOpener) throw std::logic_error("the host has no media decoder");
  return *host_.mediaOpener;
}

AudioFormat Engine::audioFormat() const { return mixer_->format(); }

Painter& Engine::painter() const {
  if (!host_.painter) throw std::logic_error("the host has no painter");
  return *host_.painter;
}

void Engine::OpenScene(int buildIndex) {
  const SceneEntry& entry = scenes_.at(buildIndex);
  scene_->Destroy();
  FreeDestroyed();  // so that the two scenes' pictures, threads and files never exist together
  scene_ = &root_->AddChild(entry.name);
  // Ahead of the kept objects, so the scene's components come first in every pass.
  scene_->SetSiblingIndex(0);
  LogExceptions(entry.name, [&] { entry.build(*scene_); });
  ForEachRunning([buildIndex](Component& component) { component.OnSceneLoaded(buildIndex); });
}

void Engine::StartNewComponents() {
  // A start may add or activate further components, and they start in this frame too.
  for (bool startedAny = true; startedAny;) {
    startedAny = false;
    for (Component* component : ActiveComponents(*root_)) {
      // The list was made before the pass, and an earlier `Start` may have switched this component
      // off since.
      if (component->started_ || !component->active()) continue;
      // Marked before `Start` runs, so a component whose start fails is not started again. The
      // pass is then repeated until one starts nothing.
      startedAny = component->started_ = true;
      component->NoteActivity();
      if (component->alive()) LogExceptions(component->object().name(), [&] { component->Start(); });
    }
  }
}

void Engine::ForEachRunning(const std::function<void(Component&)>& call) {
  for (Component* component : ActiveComponents(*root_)) {
    // Read right before each call, so a change made by an earlier component in the same pass
    // counts.
    if (component->toldActive_) LogExceptions(component->object().name(), [&] { call(*component); });
  }
}

void Engine::Bury(std::unique_ptr<Referable> destroyed) {
  destroyed_.push_back(std::move(destroyed));
  RequestFrame();
}

void Engine::FreeDestroyed() {
  // Routines go first, since their locals may refer to their component.
  scheduler_.Sweep();
  while (!destroyed_.empty()) {
    // Freeing objects may bury others, so the batch is moved out first and the loop repeats until
    // nothing is left. The batch itself dies at the end of the loop body, after the sweep below.
    const auto freed = std::exchange(destroyed_, {});
    scheduler_.Sweep();
  }
}

// The lanes have separate threads, so long background tasks cannot hold up the server's.
void Engine::Submit(Lane lane, std::function<void()> task, std::shared_ptr<const std::atomic<bool>> urgent) {
  (lane == Lane::kServer ? serverWorkers_ : backgroundWorkers_)->Submit(std::move(task), std::move(urgent));
}

}  // namespace velmix
