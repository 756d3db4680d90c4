/*
 * Checks the timing of the two queues that hold a player's pictures and samples. Time is handed to
 * FrameQueue as a number, while SampleQueue moves on by the size of each block that is read, so no
 * real clock is involved. Pictures are told apart by their width and samples by counting values,
 * so each result shows exactly what was skipped.
 */
#include <gmock/gmock.h>

#include <numeric>

#include "bridge/extensions/player/frame_queue.h"
#include "bridge/extensions/player/sample_queue.h"

namespace velmix {
namespace {

using testing::ElementsAre;

// At 100 frames a second with two channels, one second is 200 samples.
constexpr AudioFormat kFormat{.sampleRate = 100, .channels = 2};

std::vector<float> Counting(float first, std::size_t count) {
  std::vector<float> samples(count);
  std::iota(samples.begin(), samples.end(), first);
  return samples;
}

// Filled with -1 first, so a place that Fill leaves untouched shows as -1.
std::vector<float> Block(SampleQueue& queue, std::size_t size) {
  std::vector<float> block(size, -1);
  queue.Fill(block);
  return block;
}

// The frames fall due at 0, 0.1, 0.2 and so on. At 0.35 the second is given, and the third and
// fourth, due by then too, are never seen. At 0.41 the fifth follows, due at 0.4.
TEST(FrameQueue, GivesTheOldestFrameThatIsDueAndDropsThoseThatAreLate) {
  FrameQueue queue(0.1, 10);
  for (int width = 1; width <= 6; ++width) queue.Push(Share(Bitmap({width, 1})));
  EXPECT_FALSE(queue.TakeDue(-0.01));
  EXPECT_EQ(queue.TakeDue(0)->width(), 1);
  EXPECT_FALSE(queue.TakeDue(0.09));
  EXPECT_EQ(queue.TakeDue(0.35)->width(), 2);
  EXPECT_EQ(queue.TakeDue(0.41)->width(), 5);
}

TEST(SampleQueue, TakesANegativeReserveAsNoneAndRepeatsNothing) {
  SampleQueue queue(kFormat, -1);
  queue.Push(Counting(1, 5));
  EXPECT_THAT(Block(queue, 2), ElementsAre(-1, -1));
  queue.Play(0);
  // Sample 5 has no partner for the other channel yet, so it waits until 6 arrives.
  EXPECT_THAT(Block(queue, 6), ElementsAre(1, 2, 3, 4, -1, -1));
  queue.Push(Counting(6, 1));
  EXPECT_THAT(Block(queue, 4), ElementsAre(5, 6, -1, -1));
}

TEST(SampleQueue, KeepsItsReserveUntilTheStreamEndsAndIsBounded) {
  SampleQueue queue(kFormat, 0.5);
  queue.Play(0);
  queue.Push(Counting(1, 102));
  // The reserve of 0.5 seconds is 100 samples, so 102 leave two to give.
  EXPECT_THAT(Block(queue, 4), ElementsAre(1, 2, -1, -1));
  EXPECT_FALSE(queue.full());
  queue.Push(Counting(103, 400));
  EXPECT_TRUE(queue.full());
  queue.Close();
  EXPECT_EQ(Block(queue, 500), Counting(3, 500));
}

TEST(SampleQueue, StartsAsFarInAsItIsHeardLateWhetherTheSamplesAreThereOrNot) {
  SampleQueue early(kFormat, 0);
  early.Push(Counting(0, 40));
  early.Play(0.02);
  early.Play(0.02);
  // 0.02 seconds are two frames, or four samples. The second Play adds nothing to that.
  EXPECT_THAT(Block(early, 4), ElementsAre(4, 5, 6, 7));

  SampleQueue late(kFormat, 0);
  late.Play(0.02);
  EXPECT_THAT(Block(late, 4), ElementsAre(-1, -1, -1, -1));
  late.Push(Counting(0, 40));
  // Four samples for the late start and four for the block that found nothing make eight.
  EXPECT_THAT(Block(late, 4), ElementsAre(8, 9, 10, 11));
}

TEST(SampleQueue, SkipsWhatCameTooLateOnlyOnceTheReaderHasCaughtUp) {
  SampleQueue queue(kFormat, 0);
  queue.Play(0);
  Block(queue, 40);
  queue.Push(Counting(0, 10));
  EXPECT_THAT(Block(queue, 2), ElementsAre(0, 1));
  queue.Push(Counting(10, 90));
  // The 40 samples missed could not be skipped while ten were there. With 100 pushed and two read,
  // the reader jumps to 2 + 40 = 42.
  EXPECT_THAT(Block(queue, 2), ElementsAre(42, 43));
}

}  // namespace
}  // namespace velmix
