// How fast bytes get into FFmpeg and back, beside a shell pipe through the same FFmpeg command.

#include <fmt/core.h>

#include "bench/support/measure.h"
#include "bench/support/report.h"
#include "bench/support/workload.h"
#include "bridge/extensions/android/extended_android_family.h"
#include "bridge/extensions/bytes/bytes_command.h"
#include "bridge/texture_writer_command.h"
#include "desktop/ffmpeg/child_ffmpeg_kit.h"
#include "engine/engine.h"

namespace velmix::bench {
namespace {

// Both loads, raw 1080p frames written as textures and chunks that are also read back, run through
// App::Execute, which steps one engine until FFmpeg ends and calls back after each step. The
// callback feeds a little at a time and must end the input after the last piece, or FFmpeg would
// go on waiting. Bash then pipes the same amount of data into FFmpeg, and the two rates are
// compared.
constexpr int kRuns = 3;
constexpr int kFrames = 300;
constexpr int kFramesInFlight = 3;
constexpr const char* kFrameOptions = "-s 1920x1080 -r 30 -thread_queue_size 4";

constexpr int kChunks = 400;
// At 1 MiB a chunk, chunks per second are also MiB per second. A chunk is 32,768 whole sample
// frames of 8 channels by 4 bytes, so the copy meets no partial one.
constexpr std::size_t kChunkBytes = 1 << 20;
constexpr const char* kSampleInput = "-y -f s32le -ar 48000 -ac 8";
constexpr const char* kSampleOutput = "-c copy -f s32le";

/// An engine that is stepped as the app's host steps it.
class App {
 public:
  explicit App(const std::string& folder)
      : engine_({.clock = &clock_,
                 .folders = {.appData = folder, .temporaryCache = folder, .appPrivate = folder}}) {}

  /// Runs the command to its end, and calls `eachFrame` between the frames.
  void Execute(FfmpegCommand& command, const std::function<void()>& eachFrame) {
    command.ExecuteOnStart = false;
    command.ExecuteFfmpeg();
    auto end = command.WaitForEnd();
    while (!end.done()) {
      engine_.mainQueue()->WaitForWake(engine_.SecondsToNextFrame());
      engine_.Step();
      // The end is tested before the step, so this still runs after the step in which the run
      // ended, and PassBytes can collect what arrived with it.
      eachFrame();
    }
    if (const RunEnd outcome = end.Take(); !outcome.succeeded()) throw std::runtime_error(outcome.reason);
    command.Destroy();
  }

  template <typename Command>
  Command& Add() {
    return engine_.scene().Add<Command>(family_);
  }

 private:
  SystemClock clock_;
  ChildFfmpegKit kit_;
  ExtendedAndroidFamily family_{kit_, kit_};
  Engine engine_;
};

/// Every frame is a new picture, as an export's are.
void WriteFrames(App& app, const Bitmap& picture, int frames) {
  auto& writer = app.Add<FfmpegWriteFromTexturesCommand>();
  writer.InputOptions = kFrameOptions;
  writer.OutputOptions = "-f null -";
  app.Execute(writer, [&] {
    // Tops up to three frames in flight and leaves the rest to later calls; `frames` keeps the
    // count between them.
    for (; frames > 0 && writer.FramesInFlight() < kFramesInFlight; --frames) {
      writer.mWriteNow(MakeTexture(picture.Clone()));
      // The count drops after the body, so 1 means that the last frame has just been written.
      if (frames == 1) writer.EndInput();
    }
  });
}

void PassBytes(App& app, const Bytes& chunk) {
  auto& command = app.Add<FfmpegBytesCommand>();
  command.InputOptions = {kSampleInput};
  command.OutputOptions = {kSampleOutput};
  int sent = 0;
  std::size_t received = 0;
  app.Execute(command, [&] {
    if (sent < kChunks && command.InputBytesIsEmpty()) {
      command.AddInputBytes(chunk, 0);
      if (++sent == kChunks) command.EndInput(0);
    }
    while (const auto block = command.GetOutputBytes(0)) received += block->size();
  });
  if (received != kChunks * kChunkBytes) throw std::runtime_error("bytes were lost on the way");
}

/// `cat` sends the file so many times through `pipeline`, in which "$0" is FFmpeg.
Cost ShellPipe(const std::string& file, int times, const std::string& pipeline) {
  // After the script, bash takes the next argument as $0 and the rest as $@, so `cat` gets the
  // file's name `times` times. With pipefail a failing FFmpeg fails the pipeline even where a
  // final `cat` succeeds.
  std::vector<std::string> argv = {
      "bash", "-o", "pipefail", "-c", "cat \"$@\" | " + pipeline, ChildFfmpegKit::FindProgram("ffmpeg")};
  argv.insert(argv.end(), times, file);
  return BestOf(kRuns, [&] { return RunProgram(argv).cost; });
}

void BenchFrames(App& app, const Scratch& scratch) {
  const Bitmap picture = PhotographicFrame();
  const Cost ours = BestOf(kRuns, [&] { return Measure([&] { WriteFrames(app, picture, kFrames); }); });
  const Cost shell =
      ShellPipe(scratch.Write("frame", picture.bytes()), kFrames,
                fmt::format("\"$0\" -v error -f rawvideo -pix_fmt rgba {} -i - -f null -", kFrameOptions));
  Compare("1080p frames into FFmpeg", "fps", kFrames / ours.seconds, "shell pipe", kFrames / shell.seconds,
          AtLeast(0.8));

  // A frame is 1920 x 1080 x 4 bytes, some 8.3 MB. Three in flight take 25 MB however long the run
  // is, while 1200 held at once would take almost 10 GB.
  const Cost longer = Measure([&] { WriteFrames(app, picture, 4 * kFrames); });
  Compare("peak memory, 1200 frames", "MB", longer.peakMegabytes, "300 frames", ours.peakMegabytes,
          AtMost(1.1));
}

void BenchBytes(App& app, const Scratch& scratch) {
  const Bytes chunk(kChunkBytes, 1);
  const Cost ours = BestOf(kRuns, [&] { return Measure([&] { PassBytes(app, chunk); }); });
  const Cost shell =
      ShellPipe(scratch.Write("chunk", chunk), kChunks,
                fmt::format("\"$0\" -v error {} -i - {} - | cat >/dev/null", kSampleInput, kSampleOutput));
  Compare("bytes through FFmpeg", "MiB/s", kChunks / ours.seconds, "shell pipe", kChunks / shell.seconds,
          AtLeast(0.5));
}

}  // namespace
}  // namespace velmix::bench

int main() {
  using namespace velmix::bench;
  const Scratch scratch;
  App app(scratch.path());
  BenchFrames(app, scratch);
  BenchBytes(app, scratch);
}
