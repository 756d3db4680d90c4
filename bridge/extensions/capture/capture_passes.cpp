// The share of FfmpegCaptureCommand that takes the pictures.

#include <algorithm>

#include "bridge/extensions/capture/capture_back_end.h"
#include "bridge/extensions/capture/capture_command.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/read_back.h"
#include "engine/ui/screen.h"

namespace velmix {
namespace {

// Shared by all capture commands, on the main thread.

/// Pictures taken since a capture last waited for the next frame.
int captureVideoLimitCount_ = 0;
/// Capture routines that are inside a pass.
int waitCaptureVideo_ = 0;

/// Puts one of those counts right when the routine leaves the scope, also if it is stopped there.
class AtScopeEnd {
 public:
  explicit AtScopeEnd(void (*action)()) : action_(action) {}
  AtScopeEnd(const AtScopeEnd&) = delete;
  AtScopeEnd& operator=(const AtScopeEnd&) = delete;
  ~AtScopeEnd() { action_(); }

 private:
  void (*action_)();
};

void LeavePass() { --waitCaptureVideo_; }
// 1 rather than 0, because the capture that waited takes its own picture in the new frame.
void RestartLimit() { captureVideoLimitCount_ = 1; }

// With a limit of 2, callers that find 0 or 1 pass at once. The third finds 2, raises it to 3,
// waits a frame and restarts the count at 1. Callers that come meanwhile find 3 and loop until
// then.
Routine TakeTurn() {
  constexpr int kLimit = FfmpegCaptureCommand::CAPTURE_VIDEO_LIMIT_PER_FRAME;
  while (captureVideoLimitCount_ > kLimit) co_await EndOfFrame();
  if (captureVideoLimitCount_++ < kLimit) co_return;
  // Without the guard, a routine stopped during this wait would leave the count above the limit,
  // and later callers would loop for ever.
  const AtScopeEnd restart(RestartLimit);
  co_await EndOfFrame();
}

}  // namespace

Routine FfmpegCaptureCommand::RunPasses() {
  co_await EndOfFrame();
  while (!captureImp_->IsEnd()) {
    const bool goOn = co_await RunPass();
    if (!goOn) co_return;
    co_await Seconds(SecondsToNextPass());
    // Also holds off while a routine of another command is inside its pass, perhaps waiting for
    // its turn.
    do {
      co_await EndOfFrame();
    } while (waitCaptureVideo_ > 0);
  }
}

Task<bool> FfmpegCaptureCommand::RunPass() {
  ++waitCaptureVideo_;
  // A routine stopped in `TakeTurn` still lowers the count this way. Otherwise it would stay above
  // 0 and no capture would begin another pass.
  const AtScopeEnd leave(LeavePass);
  // The references survive the waits, since `Clean` stops this routine before it clears the map.
  for (auto& entry : videoStreams_) {
    const int streamId = entry.first;
    VideoStream& stream = entry.second;
    if (!IsPassDriven(streamId) || !IsDue(stream)) continue;
    co_await TakeTurn();

    const CaptureSource& source = CaptureSources.at(streamId);
    if (source.Type == SourceType::Video_GameView) {
      ReadBackFrame(streamId, Share(engine().screen().Capture()));
    } else if (source.Type == SourceType::Video_Camera) {
      // With nothing filmed yet the stream stays due, and the next pass tries again.
      if (stream.filmed) ReadBackFrame(streamId, std::exchange(stream.filmed, nullptr));
    } else if (source.SourceRenderTexture) {
      ReadBackFrame(streamId, source.SourceRenderTexture->bitmap());
    } else {
      LogError(kNoRenderTexture);
      co_return false;
    }
  }
  co_return true;
}

/// With asynchronous read-back, a camera is captured by its tap alone.
bool FfmpegCaptureCommand::IsPassDriven(int streamId) const {
  return CaptureSources.at(streamId).Type != SourceType::Video_Camera ||
         !engine().host().graphics.supportsAsyncReadback;
}

bool FfmpegCaptureCommand::IsDue(const VideoStream& stream) const {
  // A stream has at most one read-back running. Before its first picture the time counts as 0.
  return !stream.readBack.running() && stream.nextCaptureTime.value_or(0) <= engine().clock().Now();
}

/// Passes in which nothing is due would only keep the engine from sleeping between frames.
double FfmpegCaptureCommand::SecondsToNextPass() const {
  // Streams due in 0.02 and 0.5 seconds give 0.02, and an overdue one gives 0.
  double seconds = 1;
  for (const auto& [id, stream] : videoStreams_) {
    seconds = std::min(seconds, stream.nextCaptureTime.value_or(0) - engine().clock().Now());
  }
  return std::max(seconds, 0.0);
}

bool FfmpegCaptureCommand::IsCameraOf(int captureId, const Object& cameraObject) const {
  if (!videoStreams_.contains(captureId)) return false;
  const CaptureSource& source = CaptureSources.at(captureId);
  return source.Type == SourceType::Video_Camera && source.SourceCamera &&
         &source.SourceCamera->object() == &cameraObject;
}

void FfmpegCaptureCommand::CaptureCameraRenderImage(const SharedBitmap& srcTexture, int captureId) {
  const auto found = videoStreams_.find(captureId);
  if (found == videoStreams_.end() || !IsDue(found->second)) return;
  if (IsPassDriven(captureId)) {
    found->second.filmed = srcTexture;
  } else {
    ReadBackFrame(captureId, srcTexture);
  }
}

void FfmpegCaptureCommand::ReadBackFrame(int streamId, SharedBitmap picture) {
  VideoStream& stream = videoStreams_.at(streamId);
  if (engine().host().graphics.supportsAsyncReadback) {
    auto frame = ReadBackAsync(engine(), std::move(picture), stream.size, stream.format);
    stream.readBack = StartRoutine(AwaitReadBack(streamId, std::move(frame)));
  } else {
    Deliver(streamId, ReadBack(std::move(picture), stream.size, stream.format));
  }
  // Steps from the planned time, not from now, so that delays don't add up: at 30 frames a second,
  // a picture due at 2.000 and taken at 2.010 is followed by one due at 2.033.
  stream.nextCaptureTime =
      stream.nextCaptureTime.value_or(engine().clock().Now()) + 1.0 / CaptureSources.at(streamId).FrameRate;
}

Routine FfmpegCaptureCommand::AwaitReadBack(int streamId, Future<SharedBitmap> frame) {
  SharedBitmap pixels = co_await frame;
  Deliver(streamId, std::move(pixels));
}

void FfmpegCaptureCommand::Deliver(int streamId, SharedBitmap frame) {
  captureImp_->SetFrame(streamId, std::move(frame));
  // Comes after `SetFrame`, so that sound is let through only once a picture has been handed over.
  captureAudioEnabled_ = true;
}

}  // namespace velmix
