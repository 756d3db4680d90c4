/*
 * Sends bytes through a real FFmpeg process and back, and checks contents, block sizes, errors and
 * the ways a run can end. Input is queued by number before or during a run and closed with
 * `EndInput`; output is fetched block by block, also after the run has finished. The tests repeat
 * runs on one command, so leftovers of an earlier run would show up. The suite is instantiated for
 * each back end family at the end.
 */
#include "bridge/extensions/bytes/bytes_command.h"

#include <cstring>
#include <random>

#include "engine/base/strings.h"
#include "tests/bridge/support/family_test.h"

namespace velmix {
namespace {

using testing::ElementsAre;

// Raw unsigned 8-bit mono: any byte is a valid sample, so noise can pass through unchanged.
constexpr const char* kRawIn = "-y -f u8 -ar 48000 -ac 1";

Bytes Noise(std::size_t size, unsigned seed) {
  Bytes bytes(size);
  std::mt19937_64 random(seed);
  for (std::size_t at = 0; at < size; at += 8) {
    const std::uint64_t word = random();
    // The last word is cut to what is left: of 2500 bytes, 312 words fill 2496 and the next gives
    // 4.
    std::memcpy(bytes.data() + at, &word, std::min<std::size_t>(8, size - at));
  }
  return bytes;
}

class BytesCommand : public FamilyTest {
 protected:
  void Feed(const Bytes& bytes, std::size_t from, std::size_t to, int inputNo) {
    constexpr std::size_t kChunk = 100003;
    // An odd size, so that the chunks don't end on the borders of samples.
    for (; from < to; from += kChunk) {
      command.AddInputBytes(Bytes(bytes.data() + from, bytes.data() + std::min(to, from + kChunk)), inputNo);
    }
  }

  void Drain(int outputNo, Bytes& into) {
    // An empty result means that nothing is waiting at the moment, not that the output has ended.
    while (const auto block = command.GetOutputBytes(outputNo))
      into.insert(into.end(), block->begin(), block->end());
  }

  FfmpegBytesCommand& command = Add<FfmpegBytesCommand>();
};

TEST_P(BytesCommand, AHundredMegabytesComeBackIdenticalThroughTwoInputsAndOutputs) {
  constexpr std::size_t kSize = 50'000'000;
  // A frame is 8 * 4 = 32 bytes, and 50,000,000 is a multiple of that, so no partial frame is left
  // at the end.
  constexpr const char* kWide = "-y -f s32le -ar 48000 -ac 8";
  command.InputOptions = {kWide, kWide};
  // The inputs are crossed over, so a mix-up of numbers can't go unnoticed: output 0 carries input
  // 1.
  command.OutputOptions = {"-map 1 -c copy -f s32le", "-map 0 -c copy -f s32le"};
  const Bytes sent[] = {Noise(kSize, 1), Noise(kSize, 2)};
  // One half is queued before the start and the other while FFmpeg runs, so both ways of feeding
  // are covered.
  for (const int i : {0, 1}) Feed(sent[i], 0, kSize / 2, i);
  command.ExecuteFfmpeg();
  Step();
  for (const int i : {0, 1}) {
    Feed(sent[i], kSize / 2, kSize, i);
    command.EndInput(i);
  }

  Bytes received[2];
  ASSERT_TRUE(StepUntil([&] {
    for (const int i : {0, 1}) Drain(i, received[i]);
    return command.HasEnded();
  }));
  EXPECT_TRUE(Await(command.WaitForEnd()).succeeded());
  EXPECT_TRUE(received[0] == sent[1]);
  EXPECT_TRUE(received[1] == sent[0]);
}

TEST_P(BytesCommand, OutputComesInBlocksAndOutlastsTheStopInEveryRun) {
  command.InputOptions = {kRawIn};
  command.OutputOptions = {"-f u8"};
  EXPECT_EQ(command.GetOutputBytes(0), std::nullopt);
  for (int run = 0; run < 2; ++run) {
    command.ExecuteFfmpeg();
    command.AddInputBytes(Noise(2500, 1), 0);
    command.EndInput(0);
    ASSERT_TRUE(Await(command.WaitForEnd()).succeeded());
    ASSERT_TRUE(StepUntil([&] { return command.IsFinished(); }));
    command.AddInputBytes(Noise(7, 1), 0);  // too late for this run, and not meant for the next

    std::vector<std::size_t> sizes;
    while (const auto block = command.GetOutputBytes(0)) sizes.push_back(block->size());
    // 2500 is 2 * 1024 + 452. The second run gives the same sizes, so the 7 late bytes of the
    // first have not slipped in.
    EXPECT_THAT(sizes, ElementsAre(1024, 1024, 452));
  }
}

TEST_P(BytesCommand, GarbageAndWrongNumbersAreErrors) {
  command.InputOptions = {"-y -f mp4"};
  command.OutputOptions = {"-f u8"};
  for (const int inputNo : {-1, 0, 1}) command.AddInputBytes(Noise(100000, 1), inputNo);
  command.EndInput(0);
  EXPECT_FALSE(Execute(command).succeeded());
  for (const int outputNo : {-1, 0, 1}) EXPECT_EQ(command.GetOutputBytes(outputNo), std::nullopt);
  // Numbers -1 and 1 are reported; 0 exists, and its output is empty because noise is no MP4.
  EXPECT_EQ(log.Count("has no input"), 2);
  EXPECT_EQ(log.Count("has no output"), 2);
}

TEST_P(BytesCommand, StopsInEveryPhaseOfARun) {
  struct Phase {
    const char* name;
    std::vector<std::string> inputs;
    const char* options;
    std::function<bool()> reached;
  };
  // Collects the log across steps, since `TakeLog` hands over a piece at a time.
  std::string text;
  const Phase phases[] = {
      {"as FFmpeg starts", {kRawIn}, "", [] { return true; }},
      {"while it waits for input",
       {kRawIn},
       "",
       [&] { return Contains(text += TakeLog(command), "libavutil"); }},
      {"while it writes without end",
       {},
       "-y -f lavfi -i anullsrc",
       [&] { return command.GetOutputBytes(0).has_value(); }},
  };
  for (const Phase& phase : phases) {
    SCOPED_TRACE(phase.name);
    command.InputOptions = phase.inputs;
    command.Options = phase.options;
    command.OutputOptions = {"-f u8"};
    // Throws away the log of the phase before, whose "libavutil" would otherwise make the wait for
    // input seem reached too early.
    TakeLog(command);
    command.StartFfmpeg();
    Step();
    ASSERT_TRUE(StepUntil(phase.reached));
    command.StopFfmpeg();
    // A run that was stopped doesn't count as a success.
    EXPECT_FALSE(Await(command.WaitForEnd()).succeeded());
    EXPECT_TRUE(command.IsFinished());
    EXPECT_THAT(PipeFiles(), testing::IsEmpty());
  }
}

TEST_P(BytesCommand, AKilledFfmpegEndsTheRunWithWhatItHadWritten) {
  command.InputOptions = {kRawIn};
  // Makes FFmpeg pass on each packet at once, so that output arrives while the input is still
  // open.
  command.OutputOptions = {"-f u8 -flush_packets 1"};
  const Bytes sent = Noise(1'000'000, 1);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    command.ExecuteFfmpeg();
    // The input is never ended, so FFmpeg can't finish by itself and the kill has to end the run.
    Feed(sent, 0, sent.size(), 0);
    Bytes received;
    ASSERT_TRUE(StepUntil([&] {
      Drain(0, received);
      return received.size() >= 100'000;
    }));
    KillFfmpeg(command);
    ASSERT_TRUE(StepUntil([&] { return command.IsFinished(); }));
    EXPECT_THAT(PipeFiles(), testing::IsEmpty());
    // Takes the blocks that came in between the last look and the end of the run.
    Drain(0, received);
    // Must hold before the comparison, which reads as many bytes from `sent` as were received.
    ASSERT_LT(received.size(), sent.size());
    EXPECT_TRUE(std::equal(received.begin(), received.end(), sent.begin()));
  }
}

VELMIX_FOR_EACH_FAMILY(BytesCommand);

}  // namespace
}  // namespace velmix
