#pragma once

#include <stop_token>

#include "bridge/extensions/player/frame_uploader.h"
#include "bridge/extensions/player/player_back_end.h"

namespace velmix {

class FFprobeKit;

/// Probes through FFprobeKit and takes the time from FFmpegKit's statistics. A packaged input is copied out
/// first.
class FfmpegPlayerImpAndroidBase : public FfmpegPlayerImpBase {
 public:
  FfmpegPlayerImpAndroidBase(FfmpegPlayerCommand& command, FFprobeKit& kit)
      : FfmpegPlayerImpBase(command), kit_(kit) {}

  Routine BuildBeginOptionsCoroutine(std::string path) override;
  std::string BuildBeginOptions(const std::string& path) override;
  void Clean() override { uploader_.Release(); }
  bool IsGetTimeFromImp() const override { return true; }
  float Time() const override;
  void WriteTexture(const TexturePtr& texture, SharedBitmap frame) override;

 private:
  Task<Result<>> OpenFfprobeReaderCoroutine(std::string inputPathAll) override;
  Result<Pipe*> OpenFfprobeReader(const std::string& /*inputPathAll*/) override { return reader_.get(); }
  /// Also ends a probe that is under way, which would otherwise hold a background worker until its limit.
  void CloseFfprobeReader() override {
    probeStop_.request_stop();
    reader_.reset();
  }

  bool IsPackaged(const std::string& path) const;
  /// The path, or that of its copy.
  std::string ReadablePath(const std::string& path) const;

  FFprobeKit& kit_;
  /// Of the latest probe.
  std::stop_source probeStop_;
  std::unique_ptr<Pipe> reader_;
  FrameUploader uploader_;
};

/// With pipe files in the app private folder.
class FfmpegPlayerImpAndroidPipe final : public FfmpegPlayerImpAndroidBase {
 public:
  using FfmpegPlayerImpAndroidBase::FfmpegPlayerImpAndroidBase;

 private:
  Result<std::unique_ptr<NamedPipe>> MakeVideoPipe(int /*width*/, int /*height*/) override {
    return MakePipe();
  }
  Result<std::unique_ptr<NamedPipe>> MakeAudioPipe(int /*sampleRate*/) override { return MakePipe(); }
  Result<std::unique_ptr<NamedPipe>> MakePipe();
};

}  // namespace velmix
