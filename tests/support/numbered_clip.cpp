/*
 * Writes test clips with FFmpeg and reads back what they carry: frame numbers as black and white
 * bars, and times as beeps.
 */
#include "tests/support/numbered_clip.h"

#include <fmt/core.h>

#include <cmath>

#include "tests/support/ffmpeg_tools.h"

namespace velmix {

std::string NumberedClip::Write(std::string path) const {
  Arguments inputs, outputs;
  if (picture) {
    // Eight bars, each white for a bit that is set, the lowest on the left.
    inputs = {"-f", "lavfi", "-i",
              fmt::format("color=s=64x32:r={}:d={},format=yuv420p,"
                          "geq=lum='if(bitand(N,pow(2,floor(X/8))),235,16)':cb=128:cr=128,{}",
                          rate, seconds, filter)};
    outputs = {"-c:v", "libx264", "-g", "12", "-bf", "2", "-b_strategy", "0", "-sc_threshold", "0"};
  }
  if (sound) {
    // An input offset applies to the next input, so it must precede the sound's own "-i".
    if (soundStart != 0) inputs.insert(inputs.end(), {"-itsoffset", fmt::format("{}", soundStart)});
    inputs.insert(
        inputs.end(),
        {"-f", "lavfi", "-i",
         fmt::format("aevalsrc='0.5*sin(2*PI*1000*t)*between(mod(t,1),0.5,0.6)':s=44100:d={}", seconds)});
  }
  // The caller's options follow the defaults, so a repeated option such as "-g" overrides them.
  for (const Arguments& more : {outputs, options, Arguments{path}})
    inputs.insert(inputs.end(), more.begin(), more.end());
  Ffmpeg(inputs);
  return path;
}

int FrameNumber(const Bitmap& frame) {
  int number = 0;
  for (int bit = 0; bit < 8; ++bit) {
    // Samples the middle of each bar: x = 4, 12 and so on at width 64. Bars 0 and 2 white give 1 +
    // 4 = 5.
    if (frame.at((2 * bit + 1) * frame.width() / 16, frame.height() / 2).g > 127) number |= 1 << bit;
  }
  return number;
}

std::vector<double> BeepTimes(std::span<const float> samples, int sampleRate, int channels) {
  std::vector<double> starts;
  double lastLoud = -1;
  for (std::size_t i = 0, frame = 0; i < samples.size(); i += channels, ++frame) {
    if (std::abs(samples[i]) < 0.2f) continue;
    const double time = static_cast<double>(frame) / sampleRate;
    // The tone dips below the threshold at each zero crossing, so only a longer silence starts a
    // new beep.
    if (time - lastLoud > 0.2) starts.push_back(time);
    lastLoud = time;
  }
  return starts;
}

}  // namespace velmix
