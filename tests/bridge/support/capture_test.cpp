#include "tests/bridge/support/capture_test.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmix {

TexturePtr CaptureTest::TwoColours(Size size) {
  Bitmap picture(size, kBelow);
  std::fill_n(picture.row(0), size.width * (size.height / 2), kAbove);
  return MakeTexture(std::move(picture));
}

void CaptureTest::ExpectTwoColours(const Bitmap& frame, Size size) {
  ASSERT_EQ(frame.size(), size);
  EXPECT_EQ(frame.at(1, 1), kAbove);
  EXPECT_EQ(frame.at(size.width - 2, size.height - 2), kBelow);
}

AudioSource& CaptureTest::PlayTone(int hertz) {
  const AudioFormat format{.sampleRate = 48000, .channels = 1};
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
  std::erase(samples, 0.0f);
  int rises = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) rises += samples[i - 1] < 0 && samples[i] > 0;
  return samples.empty() ? 0 : static_cast<double>(rises) * kRate / static_cast<double>(samples.size());
}

}  // namespace velmix
