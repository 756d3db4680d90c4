/*
 * Builds small object trees and compares the callbacks that their components receive with an
 * expected string. A probe appends one word for each callback to a string that the test owns, so
 * both the order and the absence of a call show up. The tests change activity, destroy objects,
 * load scenes or hide the app, then step the engine and read the trace.
 */
#include "tests/support/engine_test.h"

namespace velmix {
namespace {

/// Writes down what the engine tells it.
class Probe : public Component {
 public:
  explicit Probe(std::string& trace) : trace_(trace) {}

  std::function<void()> onUpdate = [] {};

 private:
  void OnEnable() override { trace_ += "enable "; }
  void Start() override { trace_ += "start "; }
  void Update() override {
    trace_ += "update ";
    onUpdate();
  }
  void OnDisable() override { trace_ += "disable "; }
  void OnDestroy() override { trace_ += "destroy "; }
  void OnPause(bool paused) override { trace_ += paused ? "pause " : "resume "; }
  void OnSceneLoaded(int buildIndex) override { trace_ += fmt::format("loaded{} ", buildIndex); }

  std::string& trace_;
};

class Scenes : public EngineTest {
 protected:
  // Empties the trace as it hands it over, so that the next expectation covers new callbacks
  // alone.
  std::string TakeTrace() { return std::exchange(trace, ""); }

  std::string trace;
  std::string kept;
};

TEST_F(Scenes, AComponentFollowsTheActivityOfAllAboveIt) {
  Object& panel = scene().AddChild("Panel");
  panel.SetActive(false);
  panel.AddChild("Item").Add<Probe>(trace);
  Step();
  EXPECT_EQ(TakeTrace(), "");
  EXPECT_EQ(engine().Find<Probe>(), nullptr);

  panel.SetActive(true);
  Step(2);
  EXPECT_EQ(TakeTrace(), "enable start update update ");

  panel.SetActive(false);
  Step();
  panel.SetActive(true);
  panel.Destroy();
  Step();
  // No step lies between the second activation and the destruction, so "enable" comes from
  // `SetActive` itself and no update follows it.
  EXPECT_EQ(TakeTrace(), "disable enable disable destroy ");
}

TEST_F(Scenes, AnUpdateMayDestroyItsOwnObjectAndThoseStillToCome) {
  Object& panel = scene().AddChild("Panel");
  panel.Add<Probe>(trace).onUpdate = [&] { panel.Destroy(); };
  std::string later;
  const Handle<Probe> item = panel.AddChild("Item").Add<Probe>(later);
  Step();
  // The item had been started in this frame, but its update was still to come when the panel's
  // probe destroyed them both.
  EXPECT_EQ(later, "enable start disable destroy ");
  EXPECT_FALSE(item);
  // A handle to a destroyed component turns false, and going through it throws instead of reaching
  // freed memory.
  EXPECT_THROW(item->object(), std::logic_error);
  EXPECT_EQ(scene().childCount(), 0);
}

TEST_F(Scenes, AnExceptionEndsOneUpdateOnly) {
  scene().Add<Probe>(trace).onUpdate = [] { throw std::runtime_error("torn sprocket"); };
  Step(2);
  // The probe is updated again in the second step, although it threw in the first.
  EXPECT_EQ(log.Count("torn sprocket"), 2);
}

TEST_F(Scenes, LoadingReplacesAllButWhatIsKept) {
  engine().AddScene(3, "editor", [](Object& root) { root.AddChild("Preview"); });
  scene().Add<Probe>(trace);
  engine().kept().Add<Probe>(kept);
  Step();
  TakeTrace();

  engine().LoadScene(3);
  Step();
  // The old scene goes before the updates of the step, so its probe gets none, while the kept one
  // hears of the load first and is then updated.
  EXPECT_EQ(trace, "disable destroy ");
  EXPECT_EQ(kept, "enable start update loaded3 update ");
  EXPECT_EQ(scene().name(), "editor");
  EXPECT_NE(engine().root().Find("Preview"), nullptr);
}

TEST_F(Scenes, HidingPausesUnlessTheAppIsHeldAwake) {
  scene().Add<Probe>(trace);
  Step();
  TakeTrace();
  const auto hideForOneFrame = [&] {
    engine().SetHidden(true);
    Step();
    engine().SetHidden(false);
    return TakeTrace();
  };
  EXPECT_EQ(hideForOneFrame(), "pause resume ");

  const auto hold = engine().HoldAwake();
  // With the hold in place there is neither a pause nor a resume, and the hidden frame updates as
  // usual.
  EXPECT_EQ(hideForOneFrame(), "update ");
}

TEST_F(Scenes, SiblingPositionsAreClamped) {
  for (const char* name : {"a", "b", "c"}) scene().AddChild(name);
  // Index 99 ends up last, which gives b, c, a; then c, at position 1, goes to the front, which
  // gives c, b, a.
  scene().child(0).SetSiblingIndex(99);
  scene().child(1).SetSiblingIndex(-4);
  EXPECT_EQ(scene().child(0).name() + scene().child(1).name() + scene().child(2).name(), "cba");
  // A parent below its own child would close a loop.
  EXPECT_THROW(scene().SetParent(scene().child(0)), std::logic_error);
}

}  // namespace
}  // namespace velmix
