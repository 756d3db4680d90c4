/*
 * Checks what ParseProbeText makes of ffprobe-style text: streams, length, frame count and frame
 * time. Parsed fills a fresh ProbedMedia for each call, so no result depends on an earlier one.
 * One sample text serves both the check of full values and the check in which it is cut at each
 * length.
 */
#include "bridge/extensions/player/probe_text.h"

#include <gtest/gtest.h>

#include <string>

namespace velmix {
namespace {

using Type = FfmpegStream::Type;

// The line breaks after "codec_type=" and "width=", and the words before the first record, are
// deliberate: values must survive being torn from their keys. The text ends without a line break,
// so the last record has to count as whole at its closing mark.
constexpr std::string_view kPhoneClip =
    "Input #0, "
    "mov\n[STREAM]\r\nindex=0\ncodec_type=\nvideo\nwidth=\r\n1920\nheight=1080\nr_frame_rate=30000/1001\n"
    "duration=10.5\nnb_frames=315\n[SIDE_DATA]\nrotation=-90\n[/SIDE_DATA]\n[/STREAM]\n"
    "[STREAM]\nindex=1\ncodec_type=data\nduration=1\nnb_frames=1\n[/STREAM]\n"
    "[STREAM]\nindex=2\ncodec_type=audio\nsample_rate=44100\nchannels=2\nr_frame_rate=0/0\nduration=10\n"
    "nb_frames=431\n[/STREAM]";

ProbedMedia Parsed(std::string_view text) {
  ProbedMedia media;
  ParseProbeText(text, 1, 2.0f / 30, media);
  return media;
}

// The rotation of -90 turns 1920 by 1080 into 1080 by 1920. The length is the sound's 10, not the
// picture's 10.5, and the data stream's 1 does not count. The 315 frames are the picture's, not
// the 431 of the sound.
TEST(ProbeText, GivesTheStreamsAsTheyAreShownAndTheShortestLength) {
  const ProbedMedia media = Parsed(kPhoneClip);
  ASSERT_EQ(media.streams.size(), 3u);
  EXPECT_EQ(std::pair(media.streams[0].Width, media.streams[0].Height), std::pair(1080, 1920));
  EXPECT_EQ(media.streams[1].CodecType, Type::DATA);
  const FfmpegStream& sound = media.streams[2];
  EXPECT_EQ(std::tuple(sound.Input, sound.Index, sound.SampleRate, sound.Channels),
            std::tuple(1, 2, 44100, 2));
  EXPECT_EQ(media.duration, 10);
  EXPECT_EQ(media.frames, 315);
  EXPECT_NEAR(media.timeBase, 1001.0 / 30000, 1e-9);
  EXPECT_NEAR(media.streams[0].TimeBase, 1001.0 / 30000, 1e-9);
  EXPECT_EQ(sound.TimeBase, 0);
}

TEST(ProbeText, GivesEachPictureItsOwnRate) {
  const ProbedMedia media = Parsed(
      "[STREAM]\ncodec_type=video\nr_frame_rate=30/1\n[/STREAM]\n"
      "[STREAM]\ncodec_type=video\nr_frame_rate=10/1\n[/STREAM]\n"
      "[STREAM]\ncodec_type=video\nr_frame_rate=0/0\n[/STREAM]\n");
  ASSERT_EQ(media.streams.size(), 3u);
  EXPECT_DOUBLE_EQ(media.streams[0].TimeBase, 1.0 / 30);
  EXPECT_DOUBLE_EQ(media.streams[1].TimeBase, 1.0 / 10);
  EXPECT_EQ(media.streams[2].TimeBase, 0) << "not known";
  // The clip takes the frame time of the slower picture, and the unknown rate 0/0 does not replace
  // it.
  EXPECT_DOUBLE_EQ(media.timeBase, 1.0 / 10);
}

// The width does not fit an int and reads as 0. "N/A" leaves the length open for the tag, where
// 00:01:02.5 is 62.5 seconds.
TEST(ProbeText, TakesTheLengthFromATagAndPassesOverWhatIsNoNumber) {
  const ProbedMedia media = Parsed(
      "[STREAM]\ncodec_type=video\nwidth=99999999999\nr_frame_rate=0/0\nduration=N/A\n"
      "TAG:DURATION=00:01:02.500000000\nnb_frames=N/A\n[/STREAM]\n[STREAM]\ncodec_type=subtitle\n[/"
      "STREAM]\n");
  ASSERT_EQ(media.streams.size(), 2u);
  EXPECT_EQ(media.streams[0].Width, 0);
  EXPECT_EQ(media.streams[1].CodecType, Type::OTHER);
  EXPECT_EQ(media.duration, 62.5);
  EXPECT_EQ(media.timeBase, 0);
}

TEST(ProbeText, CutOffAnywhereGivesOnlyItsWholeRecords) {
  std::size_t whole = 0;
  for (std::size_t length = 0; length <= kPhoneClip.size(); ++length) {
    const std::string text(kPhoneClip.substr(0, length));
    // Each closing mark completes one record at exactly one length, so the expected count rises
    // there and at no other cut.
    if (text.ends_with("[/STREAM]")) ++whole;
    ASSERT_EQ(Parsed(text).streams.size(), whole) << text;
  }
}

}  // namespace
}  // namespace velmix
