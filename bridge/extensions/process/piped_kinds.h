#pragma once

#include "bridge/extensions/bytes/bytes_outputs.h"
#include "bridge/extensions/capture/capture_back_end.h"
#include "bridge/extensions/capture/capture_command.h"
#include "bridge/extensions/player/player_command.h"
#include "bridge/pipes/bytes_inputs.h"

// The desktop kinds of the back ends that move bytes. From family to family they differ only in the function
// that makes a pipe.

namespace velmix {

/// What a stream asks of its pipe. Sizes are in bytes.
struct PipeRequest {
  static constexpr int kBlockSize = 1024;

  static PipeRequest Video(NamedPipe::Direction direction, int width, int height) {
    return {direction, width * height * 4, width * height * 4};
  }
  static PipeRequest Audio(NamedPipe::Direction direction, int sampleRate) {
    return {direction, kBlockSize, sampleRate * 4};
  }

  NamedPipe::Direction direction;
  int blockSize;
  int bufferSize;
  /// One of `FfmpegBytesInputs`.
  bool isByteInput = false;
};

using MadePipe = Result<std::unique_ptr<NamedPipe>>;
/// Makes a pipe of a new name, for the run that the command is building.
using PipeMaker = MadePipe(FfmpegCommand&, const PipeRequest&);

template <PipeMaker MakePipe>
class PipedInputs final : public FfmpegBytesInputs {
 public:
  using FfmpegBytesInputs::FfmpegBytesInputs;

 private:
  MadePipe GenerateFileName() override {
    return MakePipe(CommandObj, {NamedPipe::Direction::kWeWrite, BLOCK_SIZE, BUFFER_SIZE, true});
  }
};

template <PipeMaker MakePipe>
class PipedOutputs final : public FfmpegBytesOutputs {
 public:
  using FfmpegBytesOutputs::FfmpegBytesOutputs;

 private:
  MadePipe GenerateFileName() override {
    return MakePipe(CommandObj, {NamedPipe::Direction::kWeRead, BLOCK_SIZE, BUFFER_SIZE});
  }
};

template <PipeMaker MakePipe>
class PipedCapture final : public FfmpegCaptureImpBase {
 public:
  using FfmpegCaptureImpBase::FfmpegCaptureImpBase;

  MadePipe GenerateCaptureFileNameVideo(int width, int height) override {
    return MakePipe(CaptureCommand, PipeRequest::Video(NamedPipe::Direction::kWeWrite, width, height));
  }
  MadePipe GenerateCaptureFileNameAudio(int sampleRate, int /*channels*/) override {
    return MakePipe(CaptureCommand, PipeRequest::Audio(NamedPipe::Direction::kWeWrite, sampleRate));
  }
  bool Reverse() const override { return false; }
};

/// `Prober` is the player back end that runs FFprobe.
template <PipeMaker MakePipe, typename Prober>
class PipedPlayer : public Prober {
 public:
  using Prober::Prober;

 private:
  MadePipe MakeVideoPipe(int width, int height) override {
    return MakePipe(this->PlayerCommand, PipeRequest::Video(NamedPipe::Direction::kWeRead, width, height));
  }
  MadePipe MakeAudioPipe(int sampleRate) override {
    return MakePipe(this->PlayerCommand, PipeRequest::Audio(NamedPipe::Direction::kWeRead, sampleRate));
  }
};

/// The share of a family that makes these three kinds.
template <typename Inputs, typename Outputs, typename Capture>
class PipedFamily : public ExtendedFamily {
 public:
  std::unique_ptr<FfmpegBytesInputs> MakeBytesInputs(std::vector<std::string> inputOptions,
                                                     FfmpegCommand& command) const final {
    return std::make_unique<Inputs>(std::move(inputOptions), command);
  }
  std::unique_ptr<FfmpegBytesOutputs> MakeBytesOutputs(std::vector<std::string> outputOptions,
                                                       FfmpegCommand& command) const final {
    return std::make_unique<Outputs>(std::move(outputOptions), command);
  }
  std::unique_ptr<FfmpegCaptureImpBase> MakeCaptureImp(FfmpegCaptureCommand& command) const final {
    return std::make_unique<Capture>(command);
  }
};

}  // namespace velmix
