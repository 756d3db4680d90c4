#include "bridge/texture_writer_command.h"

#include "bridge/command_back_end.h"
#include "bridge/pipes/bytes_inputs.h"
#include "tests/bridge/support/family_test.h"

namespace velmix {
namespace {

constexpr Rgba kRed{255, 0, 0, 255};

/// The family under test, whose byte inputs let a test step in right after each look at whether their writers
/// go on.
class SteppingInFamily final : public BackEndFamily {
 public:
  using Hook = std::function<void(const FfmpegBytesInputs& inputs, bool stop)>;

  SteppingInFamily(const BackEndFamily& family, Hook hook) : family_(family), hook_(std::move(hook)) {}

  std::unique_ptr<FfmpegCommandImpBase> MakeCommandImp(FfmpegCommand& command) const override {
    return family_.MakeCommandImp(command);
  }
  std::unique_ptr<FfmpegBytesInputs> MakeBytesInputs(std::vector<std::string> inputOptions,
                                                     FfmpegCommand& command) const override {
    auto inputs = family_.MakeBytesInputs(std::move(inputOptions), command);
    inputs->afterStopLook = [this, &made = *inputs](bool stop) { hook_(made, stop); };
    return inputs;
  }

 private:
  const BackEndFamily& family_;
  const Hook hook_;
};

class TextureWriter : public FamilyTest {
 protected:
  FfmpegWriteFromTexturesCommand& Writer(const std::string& size, const std::string& output) {
    return Writer(size, output, family());
  }
  FfmpegWriteFromTexturesCommand& Writer(const std::string& size, const std::string& output,
                                         const BackEndFamily& family) {
    auto& writer = scene().AddChild("Command").Add<FfmpegWriteFromTexturesCommand>(family);
    writer.ExecuteOnStart = false;
    writer.InputOptions = "-y -r 30 -s " + size;
    writer.OutputOptions = output;
    return writer;
  }

  /// Whether the condition comes to hold while the main thread waits, for what another thread does.
  bool WithinSeconds(double seconds, const std::function<bool()>& condition) {
    const SystemClock realTime;
    while (!condition()) {
      if (realTime.Now() > seconds) return false;
      engine().mainQueue()->WaitForWake(0.002);
    }
    return true;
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
  // A write fails whenever FFmpeg goes. Here it goes right after a chosen look of the main thread at whether
  // the writer goes on, and the writer has failed before that look is answered: so the failure falls between
  // the looks of any question that looks more than once, be it the frames' routines' or `IsEmpty`'s.
  struct Case {
    bool askIfEmpty;
    int look;
  };
  for (const auto [askIfEmpty, look] : {Case{false, 1}, Case{false, 2}, Case{false, 3}, Case{true, 1}}) {
    SCOPED_TRACE(testing::Message() << (askIfEmpty ? "IsEmpty" : "the routines") << ", look " << look);
    int looks = -1;  // not counted yet
    bool struck = false;
    const SteppingInFamily stepping(family(), [&](const FfmpegBytesInputs& inputs, bool stop) {
      if (stop || looks < 0 || ++looks < look) return;
      looks = -1;  // the looks below are the test's own
      KillChildren();
      struck = WithinSeconds(20, [&] { return inputs.IsStop(); });
    });
    auto& writer = Writer("1024x1024 -re", "-f null -", stepping);
    Frame(1, {1024, 1024});
    for (int i = 0; i < 100; ++i) writer.mWriteNow(target);
    writer.ExecuteFfmpeg();
    ASSERT_TRUE(StepUntil([&] { return writer.FramesInFlight() < 98; }));

    looks = 0;
    if (askIfEmpty) writer.IsEmpty();
    const RunEnd end = Await(writer.WaitForEnd());
    EXPECT_TRUE(struck);
    EXPECT_FALSE(end.succeeded());
    EXPECT_EQ(writer.FramesInFlight(), 0);
    EXPECT_TRUE(StepUntil([&] { return PipeFiles().empty(); }));
    writer.object().Destroy();
    Step();  // the command goes before the family that it was given
  }
}

VELMIX_FOR_EACH_FAMILY(TextureWriter);

}  // namespace
}  // namespace velmix
