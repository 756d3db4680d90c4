/*
 * Shows one track of the music list and takes it through preview, download and use. Preview and
 * download each fetch the file by themselves: a preview plays it on the shared audio source, while
 * a download keeps the clip in `audioClip`, which `useNow` needs. Using the track writes the
 * clip's file to the working folder and then tells `useFSM`. Failures reach the user as a notice
 * and the item's own graph as an event.
 */
#include "catalogue/music/music_item.h"

#include <algorithm>

#include "catalogue/formats/links.h"
#include "common/globals.h"
#include "common/notice.h"
#include "common/working_files.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/web.h"
#include "engine/ui/graphics.h"

namespace velmix {
namespace {

/// The item whose preview was asked for last.
constexpr Key<Handle<contentAudio>> kPreviewed{"previewedTrack"};

// 3725 seconds give "01:02:05". Hours wrap at 24, so 90000 seconds give "01:00:00".
std::string ClockText(int seconds) {
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
}

}  // namespace

void contentAudio::OnEnable() {
  if (previewObj) previewObj->placement.rotation = 0;
}

void contentAudio::soundPlayerContent(const Json& track) {
  mName = ReadText(track, "Name");
  mLink = ReadText(track, "AudioLink");
  duration = ReadNumber(track, "Duration");
  Log(mLink);
  mTextName->text = mName;
  // A negative duration would put minus signs into the clock text, so it shows as zero.
  mLength->text = ClockText(std::max(duration, 0));
}

void contentAudio::previewAudio() {
  // Ends a preview that is still loading, perhaps this item's own, so that a slow earlier download
  // cannot start playing over the later choice.
  if (const auto before = globals().Get(kPreviewed)) before->previewing_.Stop();
  globals().Set(kPreviewed, this);
  previewing_ = StartRoutine(previewAu());
}

void contentAudio::stopPreview() {
  // The routine ends first, so a download still under way cannot start the sound afterwards.
  // `audio` is null until a preview has got as far as playing.
  previewing_.Stop();
  if (audio) audio->Stop();
  audio = nullptr;
}

Routine contentAudio::previewAu() {
  const auto url = CatalogueUrl(settings_.catalogueHost, mLink);
  if (!url) co_return Fail(url.error());
  auto download = co_await web().Get(*url);
  const auto clip = co_await ClipFrom(std::move(download));
  if (!clip) co_return Fail(clip.error());

  audio = globals().Get(global::camOutput)->Get<AudioSource>();
  audio->SetClip(*clip);
  audio->SetMute(false);
  audio->Play();
  SendToOwnGraph("previewAudio");
}

void contentAudio::downloadAudioNow() {
  const auto url = CatalogueUrl(settings_.catalogueHost, mLink);
  if (!url) return Fail(url.error());
  // A request made while the download runs is ignored, so `mW` and the progress display belong to
  // one download at a time.
  if (!downloading_.running()) downloading_ = StartRoutine(downloadContent(*url));
}

Routine contentAudio::downloadContent(std::string url) {
  mW = web().Get(std::move(url));
  downloadPre->SetActive(true);
  for (;;) {
    // The fill is set before the test for the end, so the final progress is shown as well.
    downloadPre->GetInChildren<Box>()->fillAmount = mW->progress();
    if (mW->done()) break;
    co_await Seconds(0.01);
  }
  const auto clip = co_await ClipFrom(mW->Take());
  // Hidden before the result is looked at, so that it goes away after a failure too.
  downloadPre->SetActive(false);
  if (!clip) co_return Fail(clip.error());
  audioClip = *clip;
  SendToOwnGraph("download");
}

// The technical cause goes to the log, and the returned error is a line for the user that names
// the track. Both preview and download pass that line to `Fail`.
Task<Result<AudioClipPtr>> contentAudio::ClipFrom(Result<Bytes> download) {
  if (!download) {
    Log(download.error());
    co_return Error{fmt::format("\"{}\" could not be downloaded.", mName)};
  }
  auto opening = LoadAudioClip(engine(), std::move(*download), ClipLoading::kStreamed);
  auto clip = co_await opening;
  if (clip) co_return clip;
  Log(clip.error());
  co_return Error{fmt::format("\"{}\" is not a sound that can be played.", mName)};
}

void contentAudio::useNow() {
  if (audioClip) StartRoutine(Use());
}

Routine contentAudio::Use() {
  // The event waits for the write to succeed, so whoever reacts to it finds the track's file in
  // place.
  if (const Result<> written = co_await WriteTextAsync(); !written) co_return Fail(written.error());
  Log("Used");
  if (useFSM) useFSM->SendEvent("t");
}

Future<Result<>> contentAudio::WriteTextAsync() {
  return engine().InBackground(
      [path = DataPath(engine().folders(), working_file::kTrack), clip = audioClip]() -> Result<> {
        if (!clip || !clip->file || !clip->file->bytes) return Error{"The track has not been downloaded."};
        return WriteFile(path, *clip->file->bytes);
      });
}

void contentAudio::Fail(const Error& error) {
  ShowNotice(engine(), error.message);
  SendToOwnGraph(kTrackFailed);
}

void contentAudio::SendToOwnGraph(std::string_view event) {
  if (auto* graph = object().Get<Graph>()) graph->SendEvent(event);
}

}  // namespace velmix
