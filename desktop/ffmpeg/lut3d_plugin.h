#pragma once

#include "platform/ffmpeg_kit.h"
#include "platform/render_plugin.h"

namespace velmix {

/// The render plugin, as one run of FFmpeg's lut3d filter.
class Lut3dPlugin final : public RenderPlugin {
 public:
  explicit Lut3dPlugin(FFmpegKit& ffmpeg) : ffmpeg_(ffmpeg) {}
  ~Lut3dPlugin() override { GiveUp(); }

  std::string executionId(const std::string& input, const std::string& output, const std::string& cube,
                          const std::string& duration) override;
  bool renDone() override;
  std::string failure() const override { return failure_; }
  std::string valueProgress() override;

 private:
  void GiveUp();

  FFmpegKit& ffmpeg_;
  /// Null unless a render is under way.
  std::shared_ptr<FfmpegSession> session_;
  std::string output_;
  std::string partial_;
  double statedSeconds_ = 0;
  std::string failure_;
};

}  // namespace velmix
