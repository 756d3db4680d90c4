#include "bridge/texture_writer_command.h"
#include "tests/bridge/support/family_test.h"

namespace velmix {
namespace {

constexpr Rgba kRed{255, 0, 0, 255};

class TextureWriter : public FamilyTest {
 protected:
  FfmpegWriteFromTexturesCommand& Writer(const std::string& size, const std::string& output) {
    auto& writer = Add<FfmpegWriteFromTexturesCommand>();
    writer.InputOptions = "-y -r 30 -s " + size;
    writer.OutputOptions = output;
    return writer;
  }

  std::string Lossless() const { return "-c:v png " + Quoted(clip); }

  /// A frame that bears its number in green, below a red top row. Always in the same texture, as from a
  /// camera.
  TexturePtr Frame(int number, Size size = {8, 4}) {
    Bitmap picture(size, {0, static_cast<std::uint8_t>(number), 0, 255});
    std::fill_n(picture.row(0), size.width, kRed);
    target->Set(Share(std::move(picture)));
    return target;
  }

  std::vector<int> NumbersInClip() const {
    std::vector<int> numbers;
    for (const Bitmap& frame : DecodeFrames(clip)) {
      EXPECT_EQ(frame.at(0, 0), kRed);
      numbers.push_back(frame.at(0, 1).g);
    }
    return numbers;
  }

  const std::string clip = temp / "clip.mov";
  const TexturePtr target = MakeRenderTarget({8, 4});
};

TEST_P(TextureWriter, EncodesEveryFrameUprightAndInOrder) {
  auto& writer = Writer("8x4", Lossless());
  std::vector<int> numbers;
  for (int number = 0; number < 200; ++number) {
    if (number == 20) writer.ExecuteFfmpeg();
    if (number > 40 && number % 7 == 0) Step();
    writer.mWriteNow(Frame(number));
    numbers.push_back(number);
  }
  writer.EndInput();
  EXPECT_TRUE(Await(writer.WaitForEnd()).succeeded());
  EXPECT_EQ(NumbersInClip(), numbers);
  EXPECT_EQ(writer.FramesInFlight(), 0);
}

TEST_P(TextureWriter, AFrameOfAnotherSizeShiftsNoOther) {
  auto& writer = Writer("8x4", Lossless());
  int number = 0;
  for (const Size size : {Size{8, 4}, Size{11, 9}, Size{3, 2}, Size{8, 4}})
    writer.mWriteNow(Frame(++number, size));
  writer.EndInput();
  EXPECT_TRUE(Execute(writer).succeeded());
  EXPECT_THAT(NumbersInClip(), testing::ElementsAre(1, 2, 3, 4));
}

TEST_P(TextureWriter, CountsFramesInFlightAndHoldsNoneOnceWritten) {
  auto& writer = Writer("8x4", "-f null -");
  const std::weak_ptr<const Bitmap> first = Frame(1)->bitmap();
  writer.mWriteNow(target);
  writer.mWriteNow(Frame(2));
  EXPECT_EQ(writer.FramesInFlight(), 2);
  EXPECT_TRUE(writer.isProcess);
  EXPECT_FALSE(first.expired()) << "the frame was copied";

  writer.StartFfmpeg();
  EXPECT_TRUE(StepUntil([&] { return writer.FramesInFlight() == 0 && !writer.isProcess; }));
  EXPECT_TRUE(writer.IsEmpty());
  EXPECT_TRUE(first.expired());
}

TEST_P(TextureWriter, FramesOfAFailedRunNeitherPileUpNorReachTheNext) {
  auto& writer = Writer("8x4", "-no_such_option 1");  // FFmpeg never opens the pipe
  writer.mWriteNow(Frame(1));
  EXPECT_FALSE(Execute(writer).succeeded());
  writer.mWriteNow(Frame(2));
  writer.EndInput();
  EXPECT_EQ(writer.FramesInFlight(), 0);

  writer.OutputOptions = Lossless();
  writer.ExecuteFfmpeg();
  writer.mWriteNow(Frame(3));
  writer.EndInput();
  EXPECT_TRUE(Await(writer.WaitForEnd()).succeeded());
  EXPECT_THAT(NumbersInClip(), testing::ElementsAre(3));
}

TEST_P(TextureWriter, SurvivesAnFfmpegThatIsKilledUnderAWrite) {
  auto& writer = Writer("1024x1024 -re", "-f null -");
  Frame(1, {1024, 1024});
  for (int i = 0; i < 10000; ++i) writer.mWriteNow(target);
  writer.ExecuteFfmpeg();
  ASSERT_TRUE(StepUntil([&] { return writer.FramesInFlight() < 9998; }));
  KillChildren();
  const RunEnd end = Await(writer.WaitForEnd());
  EXPECT_FALSE(end.succeeded());
  EXPECT_EQ(writer.FramesInFlight(), 0);
  EXPECT_TRUE(StepUntil([&] { return PipeFiles().empty(); }));
}

VELMIX_FOR_EACH_FAMILY(TextureWriter);

}  // namespace
}  // namespace velmix
