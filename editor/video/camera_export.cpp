// The share of videoOnl that encodes what the camera films, and joins it with the sound into the album.

#include <fmt/chrono.h>

#include <cmath>

#include "common/album_folder.h"
#include "common/globals.h"
#include "common/notice.h"
#include "common/working_files.h"
#include "editor/video/video_editor.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/media/video_player.h"
#include "engine/render/camera.h"
#include "engine/ui/graphics.h"
#include "platform/bt709_output.h"
#include "platform/media_scanner.h"
#include "platform/screen_sleep.h"

namespace velmix {
namespace {

/// One in the pipe and one behind it keep the encoder fed while the next is graded.
constexpr int kMostFramesInFlight = 2;

/// The pixels keep the shape that the preview gave them.
std::string PictureOptions(double pixelAspect) {
  // 1000 is the largest number that FFmpeg may use in the fraction it makes of the decimal.
  return fmt::format("-vf {},setsar={}:1000 {}", kBt709Filters, CommandNumber(pixelAspect), kBt709Tags);
}

/// Gives a whole file its place, also on another file system.
Result<> MoveInto(const std::string& folder, const std::string& from, const std::string& to) {
  Result<> moved = MakeFolder(folder);
  // A rename fails across file systems. The copy that replaces it leaves `from` behind, and
  // `mCall` removes that.
  if (moved && !RenameFile(from, to)) moved = DuplicateFile(from, to);
  return moved;
}

}  // namespace

// Takes over the range and the size, starts the player and announces the recording. The encoder
// isn't started here but in `startRecording`.
void videoOnl::recordNow(std::string_view) {
  if (isExporting()) return;
  maxLength = globals().Get(global::maxLength);
  minLength = globals().Get(global::minLength);
  globals().Set(global::wid, wid);
  globals().Set(global::hei, hei);
  FilmInto({wid, hei});
  vp->Play();
  recBehavior2->SendEvent("recordNow");
}

void videoOnl::startRecording() {
  FindCommands();
  FilmInto({wid, hei});
  const std::string rate = CommandNumber(vp->frameRate());
  Log("wid: {} | hei: {} | vp.frameRate:  {}", wid, hei, rate);
  const Folders& folders = engine().folders();
  pathRender = DataPath(folders, GeneratePath());
  // A render from an earlier export has to go, or it could pass for this one's if the encoding
  // fails.
  RemoveFile(DataPath(folders, working_file::kRender));

  // Without -xerror FFmpeg ends with 0 when the disk fills up under the file's last bytes.
  mCmdCapture->InputOptions = fmt::format("-y -s {}x{} -r {} -thread_queue_size 4 -xerror", wid, hei, rate);
  // The aspect passed on is that of one pixel: a 16:9 picture filmed at 1440 by 1080 gives 1.7778
  // / 1.3333, about 1.3333. The output goes to the partial path, and `FinishEncoding` renames it
  // once it is whole.
  mCmdCapture->OutputOptions = fmt::format(" -c:v libopenh264 -b:v 10000000 {} -f mp4 {}",
                                           PictureOptions(ratioVideo / Size{wid, hei}.aspect()),
                                           paths_.Argument(PartialPath(folders, working_file::kRender)));
  mCmdCapture->ExecuteFfmpeg();
  recording_.emplace(Recording{.awake = engine().HoldAwake(), .encoding = mCmdCapture->WaitForEnd()});

  // Kept for `LetScreenSleep`, which puts it back.
  oldSleep = platform_.screenSleep.timeout();
  platform_.screenSleep.SetTimeout(ScreenSleep::kNeverSleep);
  ShowProgress(0);
  mProgress->SetActive(true);
}

bool videoOnl::wantsFrame() const { return mCmdCapture->FramesInFlight() < kMostFramesInFlight; }

// Also false when FFmpeg has ended by itself, so frames that come later are dropped and not
// counted.
bool videoOnl::isFilming() const {
  return recording_ && !recording_->aborted && !recording_->encoding.done();
}

void videoOnl::recFrame() {
  if (!isFilming()) return;
  mCmdCapture->mWriteNow(outputCam->target);
  ++recording_->frames;
}

void videoOnl::StopRecording() {
  if (!recording_) return;
  Log("start Stop");
  Log("start dispose");
  // Has to be read before the input is closed. After that the encoder ends in a good run too, and
  // the two cases could no longer be told apart.
  recording_->cutShort = !isFilming();
  // The end of its input lets FFmpeg complete the file, where `StopFfmpeg` would break it off.
  if (!recording_->encoding.done()) mCmdCapture->EndInput();
  outputCam->target = rtt = nullptr;
  LetScreenSleep();
  onCallback(pathRender);
}

void videoOnl::AbortRecording(std::optional<Error> reason) {
  if (pluginRender_) pluginRender_->aborted = true;
  // The first abort wins: a second call neither replaces the reason nor stops the commands again.
  // `recording_` itself stays, since `mCall` still needs it and resets it at the end.
  if (!recording_ || std::exchange(recording_->aborted, true)) return;
  recording_->failure = std::move(reason);
  mCmdCapture->StopFfmpeg();
  if (recording_->muxing) mCapture->StopFfmpeg();
}

void videoOnl::ShowProgress(float share) {
  // In whole percent, since each change repaints the window.
  mProgress->child(0).Get<Box>()->fillAmount = std::floor(share * 100) / 100;
}

std::string videoOnl::GeneratePath() const {
  using TenThousandths = std::chrono::duration<std::int64_t, std::ratio<1, 10'000>>;
  const auto now = engine().clock().WallTime();
  const auto second = std::chrono::floor<std::chrono::seconds>(now);
  // The last four digits are the fraction of the second in ten-thousandths, padded with zeros: 3.4
  // milliseconds give 0034.
  return fmt::format("LUT-{:%Y%m%d%H%M%S}{:04}.mp4",
                     fmt::localtime(std::chrono::system_clock::to_time_t(second)),
                     std::chrono::floor<TenThousandths>(now - second).count());
}

void videoOnl::LetScreenSleep() {
  // The exchange empties `oldSleep`, so a second call can't overwrite a timeout that was set in
  // the meantime.
  if (const auto timeout = std::exchange(oldSleep, std::nullopt)) platform_.screenSleep.SetTimeout(*timeout);
}

void videoOnl::onCallback(std::string path) { StartRoutine(InTurn(mCall(std::move(path)))); }

// Carries an export through encoding, muxing and the move to the album. A failed step skips those
// after it, but the clean-up and the callback run either way. The path is taken by value because
// the routine outlives the call that started it.
Routine videoOnl::mCall(std::string path) {
  const Folders& folders = engine().folders();
  const std::string folder = VideoAlbumFolder(folders) + "/";
  const std::string exported = folder + std::string(LastSegment(path));
  const std::string muxed = PartialPath(folders, "muxed.mp4");

  Result<> saved = co_await FinishEncoding();
  // The flag is asked again after each of these two waits, since an abort can arrive while the
  // routine is suspended.
  if (saved && !recording_->aborted) saved = co_await Mux(muxed);
  const bool aborted = recording_->aborted;
  if (saved && !aborted) {
    // In the background, because a move to another file system copies the whole video. The lambda
    // holds its own copies of the paths.
    auto moving = engine().InBackground([=] { return MoveInto(folder, muxed, exported); });
    saved = co_await moving;
  }
  RemoveFile(muxed);
  RemoveFile(PartialPath(folders, working_file::kRender));

  // Read before `recording_` is reset. An abort without a reason shows no notice: the stopped run
  // does end in an error, but that error is passed over.
  std::optional<Error> failure = recording_->failure;
  if (!aborted && !saved) failure = saved.error();
  recording_.reset();
  mProgress->SetActive(false);
  if (failure) ShowNotice(engine(), "The export failed. " + failure->message);
  const bool success = saved && !aborted;
  if (success) platform_.mediaScanner.ScanFile(exported);
  callbackSavefile(success, exported);
}

// Gives the render its final name only after a complete run, so a file under that name is whole.
Task<Result<>> videoOnl::FinishEncoding() {
  Future<RunEnd>& encoding = recording_->encoding;
  const RunEnd end = co_await encoding;
  if (!end.succeeded()) co_return Error{end.reason};
  // Reached when FFmpeg reports success although it ended before `StopRecording`: the file may
  // play, but frames are missing.
  if (recording_->cutShort) co_return Error{"FFmpeg ended before the last frame."};
  const Folders& folders = engine().folders();
  co_return RenameFile(PartialPath(folders, working_file::kRender), DataPath(folders, working_file::kRender));
}

// Joins picture and sound without encoding either again. The longer of range and filmed frames
// sets the duration: a range of 0.05 seconds with 3 frames at 30 a second gives 0.1.
Task<Result<>> videoOnl::Mux(std::string output) {
  const Result<std::string> sound = MuxStreams();
  if (!sound) co_return sound.error();
  // However short the range, the last frame must begin within the duration.
  const double duration = std::max<double>(maxLength - minLength, recording_->frames / vp->frameRate());

  // -copyts keeps the delay of a sound that begins after the picture.
  auto running = Run(fmt::format("-xerror -copyts -i {} {} -t {} -c copy -movflags +faststart -f mp4 {} -y",
                                 paths_.Argument(DataPath(engine().folders(), working_file::kRender)), *sound,
                                 CommandNumber(duration), paths_.Argument(output)));
  // Set before the wait, so that an abort during it stops `mCapture` as well.
  recording_->muxing = true;
  const RunEnd end = co_await running;
  if (!end.succeeded()) co_return Error{end.reason};
  co_return Result<>();
}

// Chooses the sound for the muxing. With `withAudio` set it is the uncut file, even if `isCrop`
// holds; with neither that nor sound in the video, only the picture is mapped. A sound file that
// should exist but doesn't is an error, so the export can't turn silent unnoticed.
Result<std::string> videoOnl::MuxStreams() {
  const bool isTrack = globals().Get(global::withAudio);
  if (!isTrack && !vp->info().hasSound()) return std::string("-map 0:v:0");
  const std::string file =
      DataPath(engine().folders(), isCrop && !isTrack ? working_file::kAudioCrop : working_file::kAudio);
  if (!FileExists(file)) return soundFailure_;
  // A cut that lies beyond the sound's end has no stream.
  return fmt::format("-i {} -map 0:v:0 -map 1:a:0?", paths_.Argument(file));
}

}  // namespace velmix
