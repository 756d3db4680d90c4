// The share of FfmpegCaptureCommand that turns its sources into pipes, taps and a command text.

#include <fmt/core.h>

#include <algorithm>

#include "bridge/extensions/capture/capture_back_end.h"
#include "bridge/extensions/capture/capture_command.h"
#include "bridge/extensions/capture/capture_taps.h"
#include "engine/engine.h"
#include "engine/media/audio_listener.h"
#include "engine/media/audio_source.h"
#include "engine/ui/screen.h"

namespace velmix {
namespace {

/// Outside of these FFmpeg would be given the rate with an exponent, and no screen is that slow or fast.
constexpr float kLowestFrameRate = 0.001f;
constexpr float kHighestFrameRate = 1000;

// Any format but these two is named rgba, so a further one that `ReadBackFormatOf` may return
// needs a case here.
std::string_view NameOf(PixelFormat format) {
  if (format == PixelFormat::kArgb32) return "argb";
  return format == PixelFormat::kBgra32 ? "bgra" : "rgba";
}

}  // namespace

// Sets up the sources one after another, then stays in `RunPasses` while pictures are taken.
// FFmpeg numbers its inputs in the order of the command text, so input numbers equal stream ids.
// The first source that fails ends the routine.
Routine FfmpegCaptureCommand::Capture() {
  // The back end and the channel list must be in place before the first audio tap, since the audio
  // thread uses both once the tap is called.
  captureImp_ = extendedFamily_.MakeCaptureImp(*this);
  audioChannels_ = std::vector<std::atomic<int>>(CaptureSources.size());
  // Later only `Deliver` switches the sound on, so a capture without a video source has to start
  // with it on.
  captureAudioEnabled_ = std::ranges::none_of(CaptureSources, &CaptureSource::isVideo);
  isGetStdErr_ = PrintStdErr || GetProgressOnScript;
  runOptions_ = isGetStdErr_ ? " -y -re " : " -y -re  -loglevel quiet ";

  // Counts by the list sized above, because `SetUpAudio` waits and `CaptureSources` is open to
  // change meanwhile.
  for (int i = 0; i < std::ssize(audioChannels_); ++i) {
    if (CaptureSources.at(i).isVideo()) {
      if (!AppendOrFail(SetUpVideo(i))) co_return;
    } else {
      const Result<std::string> input = co_await SetUpAudio(i);
      if (!AppendOrFail(input)) co_return;
    }
  }
  co_await NextFrame();

  runOptions_ += " " + CaptureOptions;
  if (!AppendOrFail(ByteStart())) co_return;
  // Has to come before `RunPasses`, which returns only when no more pictures are to be taken.
  IsFinishedBuild = true;
  co_await RunPasses();
}

Result<std::string> FfmpegCaptureCommand::SetUpVideo(int streamId) {
  const CaptureSource& source = CaptureSources[streamId];
  const auto size = FrameSizeOf(source);
  if (!size) return size.error();
  if (size->empty() || !Bitmap::CanHold(*size)) {
    return Error{fmt::format("Can't capture frames of {}x{}", size->width, size->height)};
  }
  // Written as a negated range so that NaN, for which both comparisons are false, is refused too.
  if (!(source.FrameRate >= kLowestFrameRate && source.FrameRate <= kHighestFrameRate)) {
    return Error{fmt::format("Can't capture {} frames a second", source.FrameRate)};
  }

  const PixelFormat format = ReadBackFormatOf(source);
  // Must be there before the tap is added, as `IsCameraOf` turns away an id that isn't in the map.
  videoStreams_[streamId] = {.size = *size, .format = format};
  if (source.Type == SourceType::Video_Camera) {
    auto& tap = source.SourceCamera->object().Add<FfmpegCaptureCamera>();
    tap.CaptureCommand = this;
    tap.CaptureId = streamId;
  }
  const auto path = writeVideo(streamId, size->width, size->height);
  if (!path) return path;
  // Raw video has no header, so size and format must be those that `ReadBackFrame` asks for.
  // FFmpeg cuts the stream by them: a 640x480 rgba frame is 1,228,800 bytes.
  return fmt::format(" -r {} -f rawvideo -s {}x{} -pix_fmt {} -i {} ", source.FrameRate, size->width,
                     size->height, NameOf(format), Quoted(*path));
}

Result<Size> FfmpegCaptureCommand::FrameSizeOf(const CaptureSource& source) const {
  if (source.Type == SourceType::Video_GameView) return source.FrameSize(engine().screen().pixelSize());
  if (source.Type == SourceType::Video_RenderTexture) {
    if (!source.SourceRenderTexture) return Error{std::string(kNoRenderTexture)};
    return source.SourceRenderTexture->size();
  }
  const Camera* camera = source.SourceCamera.get();
  if (!camera) return Error{"SourceCamera is not set."};
  if (!camera->active() || !camera->target || !camera->subject) return Error{"SourceCamera films nothing."};
  return source.FrameSize(camera->target->size());
}

// Without asynchronous read-back the pixels are RGBA, with it the device's own format. Metal
// differs: a render texture is BGRA either way, and so is an asynchronous camera if the device's
// format is RGBA. If that is ARGB, the camera stays ARGB.
PixelFormat FfmpegCaptureCommand::ReadBackFormatOf(const CaptureSource& source) const {
  const GraphicsDevice& device = engine().host().graphics;
  const PixelFormat native = device.supportsAsyncReadback ? device.renderFormat : PixelFormat::kRgba32;
  if (device.api != GraphicsApi::kMetal) return native;
  if (source.Type == SourceType::Video_RenderTexture) return PixelFormat::kBgra32;
  const bool isAsyncCamera = source.Type == SourceType::Video_Camera && device.supportsAsyncReadback;
  return isAsyncCamera && native == PixelFormat::kRgba32 ? PixelFormat::kBgra32 : native;
}

Task<Result<std::string>> FfmpegCaptureCommand::SetUpAudio(int streamId) {
  const CaptureSource source = CaptureSources[streamId];
  const auto object = SoundingObjectOf(source);
  if (!object) co_return object.error();
  const bool onListener = source.Type == SourceType::Audio_AudioListener;
  const Handle<FfmpegCaptureAudio> tap =
      (*object)->Add<FfmpegCaptureAudio>(*this, streamId, source.Mute && !onListener);
  tap->onListener = onListener;
  // Listed before the wait, so that `Clean` destroys the tap if the routine is stopped there.
  captureAudios_.push_back(tap);

  // The channel count is known only once the audio thread has delivered a first block. If the tap
  // is gone or inactive none may ever come, and the start would hang without the other two
  // conditions.
  co_await Until([&] { return audioChannels_[streamId] > 0 || !tap || !tap->active(); });
  const int channels = audioChannels_[streamId];
  if (channels == 0) co_return Error{"The sound to capture is on an object that is not active."};

  const int sampleRate = engine().audioFormat().sampleRate;
  const auto path = writeAudio(streamId, sampleRate, channels);
  if (!path) co_return path;
  // Left alone, FFmpeg studies the first 50 packets of sound and takes no picture meanwhile. It never catches
  // up, so every picture would come that much before its sound.
  co_return fmt::format(" -probesize 32 -f f32le -ar {} -ac {} -i {} ", sampleRate, channels, Quoted(*path));
}

Result<Object*> FfmpegCaptureCommand::SoundingObjectOf(const CaptureSource& source) const {
  if (source.Type == SourceType::Audio_AudioSource) {
    if (!source.SourceAudio) return Error{"SourceAudio is not set."};
    return &source.SourceAudio->object();
  }
  const AudioListener* listener = engine().Find<AudioListener>();
  if (!listener) return Error{"The scene has no audio listener."};
  return &listener->object();
}

/// Makes the stream's pipe, starts its writer, and gives the pipe's path. So does the next.
Result<std::string> FfmpegCaptureCommand::writeVideo(int streamId, int width, int height) {
  auto pipe = captureImp_->GenerateCaptureFileNameVideo(width, height);
  if (!pipe) return pipe.error();
  // Read before the move, which leaves `*pipe` null.
  std::string path = (*pipe)->path();
  captureImp_->WriteVideo(streamId, std::move(*pipe));
  return path;
}

Result<std::string> FfmpegCaptureCommand::writeAudio(int streamId, int sampleRate, int channels) {
  auto pipe = captureImp_->GenerateCaptureFileNameAudio(sampleRate, channels);
  if (!pipe) return pipe.error();
  std::string path = (*pipe)->path();
  // Stored before the writer starts, so that its thread finds the count in place.
  captureImp_->AudioChannels = channels;
  captureImp_->WriteAudio(streamId, std::move(*pipe));
  return path;
}

}  // namespace velmix
