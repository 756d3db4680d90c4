#pragma once

#include <string>
#include <vector>

#include "engine/image/bitmap.h"

// Makes small media and judges files with the `ffmpeg` and `ffprobe` on the search path, whichever FFmpeg the
// app runs. Each call throws, with the tool's own words, if the tool fails.
//
//     Ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=64x32:r=10:d=1", temp / "clip.mp4"});
//     EXPECT_EQ(Probe(temp / "clip.mp4", "stream=codec_name", "v"), "h264");

namespace velmix {

using Arguments = std::vector<std::string>;

/// Runs quietly, overwrites its outputs, and returns the standard output.
std::string Ffmpeg(const Arguments& arguments);
std::string Ffprobe(const Arguments& arguments);

/// The values of entries such as "stream=width", "format=duration" or "stream_side_data=rotation", one to a
/// line, without a last line end. `streams` selects, as in "v" or "a:0". Empty if there is no such entry.
std::string Probe(const std::string& path, const std::string& entries, const std::string& streams = {});
/// The same for one entry that is a number, or a ratio such as a frame rate.
double ProbeNumber(const std::string& path, const std::string& entry, const std::string& streams = {});

/// Every frame of the first video stream, each once, turned as a player shows it and converted by the
/// stream's own matrix and range. `filter`, such as "lut3d=warm.cube", is given the RGB frames.
std::vector<Bitmap> DecodeFrames(const std::string& path, const std::string& filter = {});

/// In levels, over all channels of all pixels. 256 for pictures of two sizes.
int LargestDifference(const Bitmap& a, const Bitmap& b);

/// The first audio stream as interleaved samples from -1 to 1.
std::vector<float> DecodeSamples(const std::string& path, int sampleRate = 48000, int channels = 1);

}  // namespace velmix
