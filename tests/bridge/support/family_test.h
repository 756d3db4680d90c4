#pragma once

#include "bridge/ffmpeg_command.h"
#include "tests/bridge/support/test_system.h"
#include "tests/support/engine_test.h"
#include "tests/support/ffmpeg_tools.h"

namespace velmix {

/// A behaviour that every family of back ends must show, with the real FFmpeg. Each test also fails if it
/// leaves a child or a pipe file behind.
///
///     class Bytes : public FamilyTest {};
///     TEST_P(Bytes, ComeBackWhole) { auto& command = Add<FfmpegBytesCommand>(); ... }
///     VELMIX_FOR_EACH_FAMILY(Bytes);
class FamilyTest : public EngineTest, public testing::WithParamInterface<FamilyUnderTest> {
 protected:
  /// A run that goes on until it is stopped.
  static constexpr const char* kEndless = "-re -f lavfi -i anullsrc -f null -";

  void TearDown() override;

  const ExtendedFamily& family() const { return *family_; }
  bool givesCodes() const { return GetParam().givesCodes; }

  /// A command on an object of its own, which waits for a request. `backEnds` may wrap `family()`.
  template <typename Command = FfmpegCommand>
  Command& Add(const ExtendedFamily* backEnds = nullptr) {
    auto& command = scene().AddChild("Command").Add<Command>(backEnds ? *backEnds : family());
    command.ExecuteOnStart = false;
    return command;
  }

  /// Steps until the future has its answer. Throws if it gets none.
  RunEnd Await(Future<RunEnd> end);
  /// Requests a run, and steps until it has ended by itself.
  RunEnd Execute(FfmpegCommand& command);
  /// Kills the FFmpeg that runs, as a user's `kill -9` would, and steps until the run has ended. Expects a
  /// failure where the family tells one.
  void KillFfmpeg(FfmpegCommand& command);

  /// The names of the pipe files that exist.
  std::vector<std::string> PipeFiles() const;

 private:
  std::shared_ptr<ExtendedFamily> family_ = GetParam().make(host);
};

/// The whole log that a command has queued.
std::string TakeLog(FfmpegCommand& command);

inline void PrintTo(const FamilyUnderTest& family, std::ostream* stream) { *stream << family.name; }

#define VELMIX_FOR_EACH_FAMILY(Suite) \
  INSTANTIATE_TEST_SUITE_P(, Suite, testing::ValuesIn(Families()), testing::PrintToStringParamName())

}  // namespace velmix
