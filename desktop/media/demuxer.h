#pragma once

#include <vector>

#include "desktop/media/media_input.h"

namespace velmix {

/// A container and its packets. Streams are known by their index, since going back to the start makes them
/// anew.
class Demuxer {
 public:
  explicit Demuxer(std::unique_ptr<MediaInput> input) : input_(std::move(input)) {}

  /// Opens the container, or opens it again: the one exact way back to the first packet of any format.
  Result<> Rewind();
  /// Goes to a key frame of the stream at about that time, usually the one before. False if it can't.
  bool Seek(int stream, double seconds);
  /// The stream's next packet. False at the end of the file.
  Result<bool> Read(int stream, AVPacket& packet);

  /// No packet has been read since the container was opened.
  bool atStart() const { return atStart_; }
  /// Once `Read` has reached the end: whether that came before the container said it would.
  bool EndedEarly() const;
  Result<> CheckWhole();
  /// Reads a file through that does not say how long it is, as live recordings don't.
  void MeasureIfNeeded();
  /// The latest timestamp, in seconds, at which a packet that was read has ended.
  double reached() const { return reached_; }
  /// A read has come to the end of the file, so `reached` is where its packets end.
  bool readToEnd() const { return readToEnd_; }
  /// A picture's or a sound's decoding times have gone back, as they do where pieces of a stream are joined
  /// as they are. `Read` fails from there on, since no one time can then be told for a frame.
  bool wentBack() const { return wentBack_; }

  /// Between a stream's timestamps and seconds from the start of the media.
  double ToSeconds(int stream, std::int64_t timestamp) const;
  std::int64_t ToTimestamp(int stream, double seconds) const;
  /// The timestamp, in seconds, at which the media starts.
  double zero() const { return zero_; }

  /// When the stream's frames begin, in seconds and in order: those of the first `seconds`. From the packets,
  /// which leaves the position elsewhere.
  std::vector<double> FrameTimes(int stream, double seconds);
  /// Some packet that `FrameTimes` read had no presentation time, as in a camera's MPEG program stream or in
  /// containers that keep decoding times alone. Only its decoder then tells when the frame shows.
  bool untimed() const { return untimed_; }

  /// The streams of a kind that can be played.
  std::vector<int> Tracks(AVMediaType kind) const;
  /// The other streams of that kind: a picture too large to hold, or one that libav can't describe, such as
  /// a sound none of whose packets decode, or one that begins beyond what is read to find the streams.
  std::vector<int> UndescribedTracks(AVMediaType kind) const;
  AVFormatContext& format() const { return *format_; }
  AVStream& stream(int index) const { return *format_->streams[index]; }
  MediaInput& input() const { return *input_; }

 private:
  /// The index has every packet of every stream.
  bool ListsEveryPacket() const;
  /// Whether the packet's decoding time lies before that of the last one of its stream; notes it if not.
  bool GoesBack(const AVPacket& packet);
  std::vector<int> TracksOf(AVMediaType kind, bool described) const;
  double FindZero() const;
  void ReadToEnd();

  std::unique_ptr<MediaInput> input_;
  Owned<AVIOContext> reader_;
  Owned<AVFormatContext> format_;
  /// Streams that turn up in mid-file are left alone.
  unsigned streamsAtFirst_ = 0;
  double zero_ = 0;
  bool atStart_ = true;
  double reached_ = 0;
  bool readToEnd_ = false;
  bool wentBack_ = false;
  bool untimed_ = false;
  /// For each stream, the decoding time of the packet read last since the container was opened or sought.
  std::vector<std::int64_t> lastDecoded_;
};

inline Error CutOff() { return Error{"The file is cut off."}; }
inline Error TimesGoBack() {
  return Error{"The video's times go back, as where clips are joined as they are."};
}

}  // namespace velmix
