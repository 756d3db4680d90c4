/*
 * Builds small state graphs and follows them through a trace string, to which actions add a mark
 * as they run. An action may finish at once or be a routine that lasts for frames, so the order of
 * the marks shows what waited, what was skipped and what was cut off.
 */
#include "engine/graph/graph.h"

#include "tests/support/engine_test.h"

namespace velmix {
namespace {

class Graphs : public EngineTest {
 protected:
  std::function<void()> Note(std::string what) {
    return [this, what] { trace += what; };
  }

  Routine NoteNextFrame(std::string what) {
    co_await NextFrame();
    // The throw comes after the wait, so it happens inside a running routine and not while the
    // action is being started.
    if (what == "!") throw std::runtime_error("no tape");
    trace += what;
  }

  static Routine UntilHidden(Handle<Object> object) {
    // The lambda's reference stays valid across frames because the parameter, taken by value,
    // lives in the coroutine's frame.
    co_await Until([&] { return !object->activeSelf(); });
  }

  Graph& graph = scene().Add<Graph>();
  std::string trace;
};

TEST_F(Graphs, RunActionsInTurnAndFollowEvents) {
  graph.AddState("Idle").Do(Note("i")).On("go", "Work");
  graph.AddState("Work").Run([this] { return NoteNextFrame("1"); }).Do(Note("2")).Then("Idle");

  graph.SendEvent("unknown");
  graph.SendEvent("go");
  // By now the graph is in Work, which has no transition for this event, so it is dropped like the
  // unknown one.
  graph.SendEvent("go");
  EXPECT_EQ(graph.state(), "Work");
  Step();
  EXPECT_EQ(trace, "i12i");
}

TEST_F(Graphs, LeavingAStateEndsItsRoutinesAndSkipsItsOtherActions) {
  graph.AddState("Work").Run([this] { return NoteNextFrame("late"); }).Do(Note("skipped"));
  // The first action leaves the state while its list is still being run, so the second must not
  // follow.
  graph.AddState("Cancelled").Do([this] { graph.SendEvent("on"); }).Do(Note("skipped")).On("on", "End");
  graph.AddState("End").Do(Note("end"));
  graph.OnAny("cancel", "Cancelled");

  graph.SendEvent("cancel");
  Step(3);
  EXPECT_EQ(trace, "end");
}

TEST_F(Graphs, AnActionThatThrowsFailsItsState) {
  // The failure has to take the kFailed transition and not Then, which is for a state whose
  // actions have all ended well.
  graph.AddState("Work").Run([this] { return NoteNextFrame("!"); }).Then("Done").On(Graph::kFailed, "Sorry");
  graph.AddState("Done");
  graph.AddState("Sorry");
  Step(2);
  EXPECT_EQ(graph.state(), "Sorry");
  EXPECT_TRUE(log.Has("no tape"));
}

TEST_F(Graphs, SoDoesAWaitForSomethingThatHasGone) {
  const Handle<Object> panel = scene().AddChild("Panel");
  graph.AddState("Wait").Run([&] { return UntilHidden(panel); }).On(Graph::kFailed, "Sorry");
  graph.AddState("Sorry");
  Step();
  panel->Destroy();
  Step();
  EXPECT_EQ(graph.state(), "Sorry");
}

// Neither state has anything to wait for, so without a limit the transitions would go on inside
// one Step and it would not return.
TEST_F(Graphs, StatesThatLeadToEachOtherDoNotHangTheFrame) {
  graph.AddState("Ping").Then("Pong");
  graph.AddState("Pong").Then("Ping");
  Step();
  EXPECT_TRUE(log.Has("circles"));
}

TEST_F(Graphs, BoundVariablesShareOneTypedValue) {
  constexpr Key<float> kLength{"l"};
  // Reading an unset key gives 0 and must not create it, as Has shows.
  EXPECT_EQ(globals().Get(kLength), 0);
  EXPECT_FALSE(globals().Has(kLength));

  // Bound before the value is set, so the variable must see later writes. The same name with
  // another type is refused.
  const Var<float> bound = globals().Bind(kLength);
  globals().Set(kLength, 2.5f);
  EXPECT_EQ(*bound, 2.5f);
  EXPECT_THROW(globals().Get(Key<int>{"l"}), std::logic_error);
}

}  // namespace
}  // namespace velmix
