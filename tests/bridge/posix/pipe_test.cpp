// Byte inputs against a reader that the test plays itself.

#include <fcntl.h>
#include <poll.h>

#include "bridge/android/android_family.h"
#include "bridge/ffmpeg_command.h"
#include "bridge/pipes/bytes_inputs.h"
#include "desktop/ffmpeg/child_ffmpeg_kit.h"
#include "platform/command_line.h"
#include "platform/posix/descriptor.h"
#include "tests/support/engine_test.h"

namespace velmix {
namespace {

using testing::IsEmpty;

// The test takes FFmpeg's place as the reader: it gets the command text from BuildAndStart or
// Restart, finds the pipe paths in it and opens them itself.
class InputPipes : public EngineTest {
 protected:
  /// The read end of the pipe of input 0 or 1.
  static Descriptor OpenReader(const std::string& text, int inputNo) {
    // The text splits into A, -i, pipe, B, -i, pipe, so the paths are words 2 and 5. With
    // O_NONBLOCK the open returns even if no writer has opened the pipe yet.
    return Descriptor(
        open(SplitCommandLine(text).at(3 * inputNo + 2).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  }

  static bool AwaitBytes(const Descriptor& reader) {
    pollfd watched{.fd = reader.get(), .events = POLLIN};
    return poll(&watched, 1, 60000) == 1;
  }

  // 8 MiB against a pipe that holds 1 MiB, so writing it stalls as long as the test doesn't read.
  const Bytes tooMuchForAPipe = Bytes(8 << 20);
  ChildFfmpegKit kit;
  AndroidFamily family{kit};
  // Uses the scene and the family, so it has to be declared after the family.
  std::unique_ptr<FfmpegBytesInputs> inputs = [this] {
    auto& command = scene().Add<FfmpegCommand>(family);
    command.ExecuteOnStart = false;
    return FfmpegBytesInputs::GetNewInstance({"A", "B"}, command);
  }();
};

TEST_F(InputPipes, NameEachPipeAfterItsOptions) {
  const std::string pipe =
      "\"" + folders().appPrivate + "/Vantrel_[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}\"";
  EXPECT_THAT(*inputs->BuildAndStart(), testing::MatchesRegex(" A -i " + pipe + "  B -i " + pipe + " "));
  EXPECT_THAT(NamesIn(folders().appPrivate), testing::SizeIs(2));
}

TEST_F(InputPipes, DisposeReturnsFromAStalledWriteAndAnUnopenedPipeAndRestartGoesOn) {
  const Descriptor stalled = OpenReader(*inputs->BuildAndStart(), 0);
  inputs->AddInputBytes(tooMuchForAPipe, 0);
  // Waits in the queue behind the block that stalls.
  inputs->AddInputBytes(Bytes{7}, 0);
  ASSERT_TRUE(AwaitBytes(stalled));
  EXPECT_EQ(fcntl(stalled.get(), F_GETPIPE_SZ), 1 << 20);
  inputs->Dispose();
  EXPECT_THAT(NamesIn(folders().appPrivate), IsEmpty());
  // The small block is still queued. The one that was being written is given up, as the read after
  // Restart shows.
  EXPECT_FALSE(inputs->IsEmpty());

  const Descriptor reader = OpenReader(*inputs->Restart(), 0);
  ASSERT_TRUE(AwaitBytes(reader));
  std::uint8_t bytes[2] = {};
  // Two bytes are asked for and one comes, so nothing of the large block is sent again.
  EXPECT_EQ(read(reader.get(), bytes, 2), 1);
  EXPECT_EQ(bytes[0], 7);
}

TEST_F(InputPipes, AReaderThatGoesAwayEndsEveryWriterWithoutASignal) {
  Descriptor reader = OpenReader(*inputs->BuildAndStart(), 1);
  inputs->AddInputBytes(tooMuchForAPipe, 1);
  ASSERT_TRUE(AwaitBytes(reader));
  // Closes the read end. A write to a pipe without a reader raises SIGPIPE, which by default would
  // end the whole test program. Input 0 was never opened by a reader, and its writer has to end as
  // well.
  reader = {};
  EXPECT_TRUE(StepUntil([&] { return NamesIn(folders().appPrivate).empty(); }));
  EXPECT_TRUE(inputs->IsStop());
}

}  // namespace
}  // namespace velmix
