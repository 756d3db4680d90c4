/*
 * Starts coroutines on components and steps the engine frame by frame to see when they resume, how
 * they end and what their waits deliver. The coroutines of the fixture leave marks in a trace, a
 * shared counter or an optional, which the tests read between steps. Time passes when a test
 * advances the clock, so a wait in seconds needs both an advance and a step.
 */
#include <thread>

#include "engine/io/web.h"
#include "tests/support/engine_test.h"

namespace velmix {
namespace {

using testing::ElementsAre;

class Routines : public EngineTest {
 protected:
  Component& NewOwner() { return scene().AddChild("Owner").Add<Component>(); }

  void Note(std::string_view what) { trace.push_back(fmt::format("{}@{}", what, engine().frame())); }

  Routine WaitInEveryWay() {
    Note("first");
    co_await NextFrame();
    Note("next");
    co_await EndOfFrame();
    Note("end");
    co_await EndOfFrame();
    Note("end");
    co_await Until([] { return true; });
    Note(co_await Nested());
    co_await Seconds(5);
    Note("later");
  }

  Task<std::string> Nested() {
    co_await NextFrame();
    co_return "nested";
  }

  // The pointer is taken by value, so the coroutine's frame holds a copy and the use count shows
  // when that frame has been freed.
  Routine Tick(std::shared_ptr<int> ticks) {
    while (true) {
      ++*ticks;
      co_await NextFrame();
    }
  }

  Routine Throw() {
    co_await NextFrame();
    throw std::runtime_error("out of film");
  }

  Routine CallThrow() {
    co_await Throw();
    Note("unreachable");
  }

  template <typename T>
  Routine Await(Future<T> future, std::optional<T>& into) {
    // A future that fails throws here, before the assignment, so `into` stays empty.
    into = co_await future;
  }

  std::vector<std::string> trace;
};

TEST_F(Routines, ResumeAtTheirPlaceInTheFrame) {
  const RoutineHandle routine = NewOwner().StartRoutine(WaitInEveryWay());
  Step(10);
  // A routine runs up to its first wait when it starts, hence frame 0. `Until` with a true
  // condition costs no frame of its own: the one frame from 2 to 3 is that of `Nested`.
  EXPECT_THAT(trace, ElementsAre("first@0", "next@1", "end@1", "end@2", "nested@3"));

  clock.Advance(5);
  Step();
  EXPECT_EQ(trace.back(), "later@11");
  EXPECT_FALSE(routine.running());
}

TEST_F(Routines, EndWithTheirComponentOrWhenStoppedAndFreeTheirLocals) {
  const auto ticks = std::make_shared<int>();
  Component& doomed = NewOwner();
  doomed.StartRoutine(Tick(ticks));
  RoutineHandle stopped = NewOwner().StartRoutine(Tick(ticks));
  Step();
  // Two routines, each with one tick on starting and one in the step.
  ASSERT_EQ(*ticks, 4);

  doomed.object().Destroy();
  stopped.Stop();
  Step(3);
  EXPECT_EQ(*ticks, 4);
  EXPECT_EQ(ticks.use_count(), 1);
}

TEST_F(Routines, AnExceptionEndsOnlyItsOwnRoutine) {
  const auto ticks = std::make_shared<int>();
  Component& owner = NewOwner();
  owner.StartRoutine(CallThrow());
  owner.StartRoutine(Tick(ticks));
  Step(3);
  EXPECT_EQ(log.Count("out of film"), 1);
  // The exception passes from `Throw` through the `co_await` in `CallThrow`, so the note after it
  // is not reached and the log has one entry for both.
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(*ticks, 4);
}

TEST_F(Routines, AwaitWorkOnOtherThreads) {
  std::optional<std::thread::id> worker;
  NewOwner().StartRoutine(Await(engine().InBackground([] { return std::this_thread::get_id(); }), worker));
  ASSERT_TRUE(StepUntil([&] { return worker.has_value(); }));
  EXPECT_NE(worker, std::this_thread::get_id());

  std::optional<int> never;
  // An exception on the worker travels through the future into the routine, and is logged from
  // there.
  NewOwner().StartRoutine(
      Await(engine().InBackground([]() -> int { throw std::runtime_error("jam"); }), never));
  EXPECT_TRUE(StepUntil([&] { return log.Has("jam"); }));
  EXPECT_FALSE(never);
}

TEST_F(Routines, AbandonTheWorkThatTheyAwaitedWhenTheyEnd) {
  Promise<int> promise;
  std::optional<int> answer;
  Component& owner = NewOwner();
  owner.StartRoutine(Await(promise.future(), answer));
  EXPECT_FALSE(promise.abandoned());

  // The future lives in the routine's frame as a parameter, so it goes when the routine ends with
  // its component.
  owner.Destroy();
  Step();
  EXPECT_TRUE(promise.abandoned());
}

TEST_F(Routines, FetchLocalFilesAndReportWhatCannotBeFetched) {
  const auto fetch = [&](const std::string& url) {
    auto request = engine().web().Get(url);
    EXPECT_TRUE(StepUntil([&] { return request.done(); }));
    auto body = request.Take();
    return body ? std::string(AsText(*body)) : body.error().message;
  };
  // The path is taken literally: were %20 decoded to a space, this file would not be found.
  EXPECT_EQ(fetch("file://" + temp.Write("a 100%20.txt", "grain")), "grain");
  EXPECT_THAT(fetch("file://" + temp / "missing"), testing::HasSubstr("Could not read"));
  EXPECT_THAT(fetch("gopher://example.org"), testing::HasSubstr("Can't fetch"));
}

TEST_F(Routines, SetThePaceOfFrames) {
  Component& owner = NewOwner();
  Step(2);
  const double idle = engine().SecondsToNextFrame();
  EXPECT_GE(idle, 0.05);

  owner.StartRoutine(Tick(std::make_shared<int>()));
  // A routine that waits for the next frame brings the pause down from at least 50 ms to below 10
  // ms.
  EXPECT_LT(engine().SecondsToNextFrame(), 0.01);
}

}  // namespace
}  // namespace velmix
