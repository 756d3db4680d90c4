/*
 * Counts the bytes that a capture offers to its pipes, and makes and checks the picture and tone
 * that capture tests use. TallyingFamily wraps a family's capture, which still makes the pipes,
 * and puts a counting pipe around each. Pipes and family share the counters, which are read by
 * stream index.
 */
#include "tests/bridge/support/capture_test.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bridge/extensions/capture/capture_back_end.h"

namespace velmix {
namespace {

using Tally = std::shared_ptr<std::atomic<std::int64_t>>;

class TallyingPipe final : public NamedPipe {
 public:
  TallyingPipe(std::unique_ptr<NamedPipe> pipe, Tally handed) : pipe_(std::move(pipe)), handed_(handed) {}

  const std::string& path() const override { return pipe_->path(); }
  Result<> Open() override { return pipe_->Open(); }
  Result<std::size_t> Read(std::span<std::uint8_t> buffer) override { return pipe_->Read(buffer); }
  // Counts before it forwards, so a write that is still under way is already in the tally.
  Result<> Write(ByteView bytes) override {
    *handed_ += static_cast<std::int64_t>(bytes.size());
    return pipe_->Write(bytes);
  }
  void Release() override { pipe_->Release(); }
  void Close() override { pipe_->Close(); }

 private:
  std::unique_ptr<NamedPipe> pipe_;
  Tally handed_;
};

/// Writes as the family's own kind does, since the kinds differ only in their pipes.
class TallyingCapture final : public FfmpegCaptureImpBase {
 public:
  TallyingCapture(FfmpegCaptureCommand& command, std::unique_ptr<FfmpegCaptureImpBase> kind,
                  std::vector<Tally>& handed)
      : FfmpegCaptureImpBase(command), kind_(std::move(kind)), handed_(handed) {}

  Result<std::unique_ptr<NamedPipe>> GenerateCaptureFileNameVideo(int width, int height) override {
    return Tallied(kind_->GenerateCaptureFileNameVideo(width, height));
  }
  Result<std::unique_ptr<NamedPipe>> GenerateCaptureFileNameAudio(int sampleRate, int channels) override {
    return Tallied(kind_->GenerateCaptureFileNameAudio(sampleRate, channels));
  }
  bool Reverse() const override { return kind_->Reverse(); }

 private:
  Result<std::unique_ptr<NamedPipe>> Tallied(Result<std::unique_ptr<NamedPipe>> pipe) {
    // A failure passes through without a counter, so the list has entries only for pipes that were
    // made.
    if (!pipe) return pipe;
    handed_.push_back(std::make_shared<std::atomic<std::int64_t>>(0));
    return std::unique_ptr<NamedPipe>(std::make_unique<TallyingPipe>(std::move(*pipe), handed_.back()));
  }

  std::unique_ptr<FfmpegCaptureImpBase> kind_;
  std::vector<Tally>& handed_;
};

}  // namespace

std::unique_ptr<FfmpegCaptureImpBase> TallyingFamily::MakeCaptureImp(FfmpegCaptureCommand& command) const {
  // Drops only the family's share of the old counters: a pipe of an earlier capture keeps its own
  // alive.
  handed_.clear();
  return std::make_unique<TallyingCapture>(command, family_.MakeCaptureImp(command), handed_);
}

std::int64_t TallyingFamily::Handed(int streamId) const {
  return streamId < std::ssize(handed_) ? handed_[streamId]->load() : 0;
}

TexturePtr CaptureTest::TwoColours(Size size) {
  Bitmap picture(size, kBelow);
  // An odd height gives its spare row to the lower half: 5 rows are 2 above and 3 below.
  std::fill_n(picture.row(0), size.width * (size.height / 2), kAbove);
  return MakeTexture(std::move(picture));
}

void CaptureTest::ExpectTwoColours(const Bitmap& frame, Size size) {
  ASSERT_EQ(frame.size(), size);
  // Needs a height of at least 4, since 3 / 2 leaves one upper row and row 1 is then below.
  EXPECT_EQ(frame.at(1, 1), kAbove);
  EXPECT_EQ(frame.at(size.width - 2, size.height - 2), kBelow);
}

AudioSource& CaptureTest::PlayTone(int hertz) {
  const AudioFormat format{.sampleRate = 48000, .channels = 1};
  // One second holds a whole number of cycles for any whole hertz, so the loop has no jump at its
  // seam.
  std::vector<float> samples;
  for (int i = 0; i < format.sampleRate; ++i) {
    samples.push_back(0.5f *
                      static_cast<float>(std::sin(2 * std::numbers::pi * hertz * i / format.sampleRate)));
  }
  auto& source = scene().AddChild("Tone").Add<AudioSource>();
  source.SetClip(MakeAudioClip(format, std::move(samples)));
  source.SetLoop(true);
  source.playOnAwake = true;
  return source;
}

double CaptureTest::PitchOf(const std::string& path) {
  constexpr int kRate = 48000;
  std::vector<float> samples = DecodeSamples(path, kRate);
  // Zeros inside the tone go too, so a rise such as -0.1, 0, 0.1 still has its negative sample
  // right before the positive one.
  std::erase(samples, 0.0f);
  // A cycle rises through zero once: 880 rises in 96000 samples give 880 * 48000 / 96000 = 440 Hz.
  int rises = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) rises += samples[i - 1] < 0 && samples[i] > 0;
  return samples.empty() ? 0 : static_cast<double>(rises) * kRate / static_cast<double>(samples.size());
}

}  // namespace velmix
