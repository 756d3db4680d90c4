/*
 * Runs commands to their end by stepping the engine until a future is done, and checks after each
 * test that no child or pipe file remains.
 */
#include "tests/bridge/support/family_test.h"

namespace velmix {

void FamilyTest::TearDown() {
  // The objects go first, so that their commands can let go of children and pipes. The base is
  // torn down last, because the checks still step.
  scene().DestroyChildren();
  EXPECT_TRUE(StepUntil([] { return ChildCount() == 0; })) << "a child was left behind";
  EXPECT_TRUE(StepUntil([this] { return PipeFiles().empty(); })) << "a pipe file was left behind";
  EngineTest::TearDown();
}

RunEnd FamilyTest::Await(Future<RunEnd> end) {
  if (!StepUntil([&] { return end.done(); })) throw std::runtime_error("the run did not end");
  return end.Take();
}

RunEnd FamilyTest::Execute(FfmpegCommand& command) {
  command.ExecuteFfmpeg();
  return Await(command.WaitForEnd());
}

void FamilyTest::KillFfmpeg(FfmpegCommand& command) {
  // Asked for before the kill, so that the future belongs to the run that is about to die.
  auto end = command.WaitForEnd();
  KillChildren();
  const RunEnd killed = Await(std::move(end));
  if (givesCodes()) {
    EXPECT_FALSE(killed.succeeded());
  }
}

std::vector<std::string> FamilyTest::PipeFiles() const {
  std::vector<std::string> names;
  for (const std::string& folder : {folders().appPrivate, folders().temporaryCache}) {
    for (const std::string& name : NamesIn(folder)) {
      if (name.starts_with("Vantrel_") && name != "Vantrel_temp") names.push_back(name);
    }
  }
  return names;
}

// Takes the lines out of the queue, so a second call returns only what came since.
std::string TakeLog(FfmpegCommand& command) {
  std::string text;
  while (const auto line = command.GetStdErrLine()) text += *line + "\n";
  return text;
}

}  // namespace velmix
