// The share of videoOnl that keeps the trim range, and writes the sound that an export takes.

#include "common/globals.h"
#include "common/notice.h"
#include "common/working_files.h"
#include "editor/video/video_editor.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/media/audio_source.h"
#include "engine/media/video_player.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"

namespace velmix {
namespace {

constexpr std::string_view kCopy = "-c:a copy";
constexpr std::string_view kConvert = "-c:a aac -b:a 192k";

/// The sound is cut on the file's own clock, from `zero` on, so that it keeps its place against the picture.
/// Without -copyts FFmpeg counts from the file's earliest timestamp, or, in a transport stream, from that of
/// the streams that it reads: here the sound's alone.
std::string SoundCut(std::optional<std::pair<double, double>> range, double zero) {
  std::string cut = fmt::format("-copyts -ss {}", CommandSeconds(zero + (range ? range->first : 0)));
  if (range) cut += fmt::format(" -to {}", CommandSeconds(zero + range->second));
  return cut;
}

}  // namespace

void videoOnl::resetValueSlider(float, float) {
  const auto length = static_cast<float>(vp->length());
  isCrop = false;
  globals().Set(global::minLength, 0);
  globals().Set(global::maxLength, length);
  mSlider->minValue = ranSlider->minValue = 0;
  mSlider->maxValue = ranSlider->maxValue = length;
  ranSlider->SetValues(0, length);
  object().Get<Graph>()->SendEvent("t");
}

void videoOnl::reCrop() {
  isCrop = true;
  StartRoutine(InTurn(cropRe(globals().Get(global::minLength), globals().Get(global::maxLength))));
}

void videoOnl::reactiveSound(bool soundChk) {
  AudioSource* own = vp ? vp->object().Get<AudioSource>() : nullptr;
  const Object* track = globals().Get(global::subAudio).get();
  AudioSource* chosen = track ? track->Get<AudioSource>() : nullptr;
  if (!own || !chosen) return LogWarning("The sound can't be switched: a player of it is missing.");
  own->SetEnabled(!soundChk);
  chosen->SetEnabled(soundChk);
}

Future<Result<>> videoOnl::TakeTrack(std::string path) {
  const Promise<Result<>> outcome;
  StartRoutine(InTurn(ConvertTrack(std::move(path), outcome)));
  return outcome.future();
}

void videoOnl::TakeOwnSound() { StartRoutine(InTurn(convertSound())); }

Routine videoOnl::InTurn(Routine job) {
  const int turn = turnsGiven_++;
  recBtn->interactable = false;
  co_await Until([&] { return turnsTaken_ == turn; });
  try {
    co_await job;
  } catch (const std::exception& exception) {
    LogError("A run on the sound failed: {}", exception.what());
  }
  ++turnsTaken_;
  recBtn->interactable = soundIsSettled() && rImgPreview->texture;  // before the preview there is no size
  engine().Hurry();
}

Task<RunEnd> videoOnl::Run(std::string text) {
  Log(text);
  mCapture->Options = std::move(text);
  mCapture->ExecuteFfmpeg();
  auto running = mCapture->WaitForEnd();
  co_return co_await running;
}

Routine videoOnl::getResolution() {
  const auto describe = [](videoOnl& editor) -> Routine {
    auto running = editor.Run("-i " + editor.paths_.Argument(editor.globals().Get(global::pathInput)));
    co_await running;
  };
  return InTurn(describe(*this));
}

Routine videoOnl::convertSound() {
  auto writing = WriteOwnSound(std::nullopt, working_file::kAudio);
  const Result<> written = co_await writing;
  if (!written) ShowNotice(engine(), written.error().message);
}

Routine videoOnl::cropRe(float start, float end) {
  RemoveFile(DataPath(engine().folders(), working_file::kAudioCrop));
  if (!vp->info().hasSound()) co_return;
  // FFmpeg refuses an empty range, and the export has at least one frame.
  const double until = std::max<double>(end, start + 1 / vp->frameRate());
  auto writing = WriteOwnSound(std::pair<double, double>(start, until), working_file::kAudioCrop);
  const Result<> written = co_await writing;
  if (!written) Log(written.error());  // the export that needs the file tells the user
}

Routine videoOnl::ConvertTrack(std::string path, Promise<Result<>> outcome) {
  auto writing = WriteSound(std::move(path), fmt::format("{} -t {}", kConvert, CommandNumber(vp->length())),
                            working_file::kAudio);
  outcome.Resolve(co_await writing);
}

Task<Result<>> videoOnl::WriteOwnSound(std::optional<std::pair<double, double>> range,
                                       std::string_view name) {
  RemoveFile(DataPath(engine().folders(), name));
  const std::string clip = globals().Get(global::pathInput);
  co_await Until([this] { return vp->isPrepared() || vp->error(); });
  const std::string cut = SoundCut(range, vp->info().zero);

  // Also for a clip without sound, since the first run's log is where the rotation comes from.
  auto copying = WriteSound(clip, fmt::format("{} {}", kCopy, cut), name);
  Result<> written = co_await copying;
  if (written) co_return written;
  if (!vp->info().hasSound()) co_return Result<>();

  // An ".m4a" takes only a few codecs as they are.
  auto converting = WriteSound(clip, fmt::format("{} {}", kConvert, cut), name);
  written = co_await converting;
  if (written) co_return written;
  // Where no sound track could be described, FFmpeg's words for it name its own workings.
  const bool undescribed = vp->info().audioTracks == 0;
  soundFailure_.message = "The video's sound can't be read: " +
                          (undescribed ? std::string("its format can't be found.") : written.error().message);
  co_return soundFailure_;
}

Task<Result<>> videoOnl::WriteSound(std::string source, std::string options, std::string_view name) {
  const std::string partial = PartialPath(engine().folders(), name);
  auto running = Run(fmt::format("-y -i {} -map 0:a:0 -map_chapters -1 {} -f ipod {}",
                                 paths_.Argument(source), options, paths_.Argument(partial)));
  const RunEnd end = co_await running;
  if (end.succeeded()) co_return RenameFile(partial, DataPath(engine().folders(), name));
  RemoveFile(partial);
  co_return Error{end.reason};
}

}  // namespace velmix
