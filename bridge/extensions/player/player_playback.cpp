// The share of FfmpegPlayerCommand that moves frames and samples on, and keeps the position.

#include <algorithm>
#include <limits>

#include "bridge/extensions/player/player_back_end.h"
#include "bridge/extensions/player/player_output.h"
#include "engine/base/strings.h"
#include "engine/engine.h"
#include "engine/media/sound_device.h"

namespace velmix {
namespace {

/// Unlike `NextFrame`, it does not bring that frame forward.
WaitAwaiter AnyLaterFrame(const Engine& engine) {
  // The frame number is captured when the awaiter is made, so the wait ends at the first frame
  // with a different number.
  return Until([&engine, now = engine.frame()] { return engine.frame() != now; });
}

}  // namespace

void FfmpegPlayerCommand::SetVideoBuffer(int id, SharedBitmap newBuffer) {
  Output& output = *outputs_.at(id);
  output.frames->Push(std::move(newBuffer));
  // In this mode FrameStep returns before it requests a frame, so the reader itself has to wake
  // the main thread.
  if (output.stopPerFrame) mainQueue_->Wake();
}

void FfmpegPlayerCommand::StopPerFrameFunc(int streamId) {
  // The reader goes by the copy taken when the run was built, so changing StopPerFrame during a
  // run does not reach it.
  if (Output& output = *outputs_.at(streamId); output.stopPerFrame) output.frames->WaitUntilEmpty();
}

void FfmpegPlayerCommand::AddAudioBuffer(int id, std::span<const float> buffer) {
  outputs_.at(id)->samples->Push(buffer);
}

void FfmpegPlayerCommand::OnAudioFilterReadFromPlayerAudio(std::span<float> data, int /*channels*/,
                                                           int streamId) {
  outputs_.at(streamId)->samples->Fill(data);
}

bool FfmpegPlayerCommand::WriteNextTexture() {
  const bool timed = BufferTime >= 0 && !StopPerFrame;
  // Infinity makes every queued frame due, for untimed drawing. An empty value means that the
  // clock has not started, and then nothing is taken from the queues.
  const std::optional<double> elapsed = timed ? Elapsed() : std::numeric_limits<double>::infinity();
  bool drawn = false;
  for (const auto& output : outputs_) {
    if (!output->frames || !elapsed) continue;
    // A stream whose target has gone is played unseen: left queued, it would hold up the others.
    SharedBitmap frame = output->frames->TakeDue(*elapsed);
    if (!frame || !output->target || !output->target->VideoTexture) continue;
    playerImp_->WriteTexture(output->target->VideoTexture, std::move(frame));
    drawn = true;
  }
  return drawn;
}

bool FfmpegPlayerCommand::IsDrained(int id) const {
  const Output& output = *outputs_[id];
  // The order matters: until its reader has ended, an empty queue may still get a last frame, so
  // emptiness counts only when asked for afterwards.
  return playerImp_->HasEnded(id) && (output.frames ? output.frames->empty() : output.samples->empty());
}

bool FfmpegPlayerCommand::IsEOF() const {
  if (isEnd_) return false;
  if (outputs_.empty()) return HasEnded();
  const bool hasPicture = std::ranges::any_of(outputs_, [](const auto& output) { return !!output->frames; });
  for (int id = 0; id < std::ssize(outputs_); ++id) {
    // Sound counts only if there is no picture. A sound track that outlasts the picture does not
    // hold back the end here, though it does in IsPlayedOut.
    if ((outputs_[id]->frames || !hasPicture) && !IsDrained(id)) return false;
  }
  return true;
}

bool FfmpegPlayerCommand::HasSoundFor(double seconds) const {
  // Without any sound stream this is true, so a caller that waits for sound is not held up by a
  // silent file.
  return std::ranges::all_of(
      outputs_, [&](const auto& output) { return !output->samples || output->samples->Holds(seconds); });
}

bool FfmpegPlayerCommand::IsPlayedOut() const {
  // FFmpeg itself must have ended too. If no stream is served, that alone makes the run played
  // out.
  if (isEnd_ || !HasEnded()) return false;
  for (int id = 0; id < std::ssize(outputs_); ++id) {
    if (!IsDrained(id)) return false;
  }
  return true;
}

void FfmpegPlayerCommand::KeepTime() {
  bool hasFrame = false, awaitsFrame = false, hasSound = false, soundBlocksFfmpeg = false;
  for (int id = 0; id < std::ssize(outputs_); ++id) {
    Output& output = *outputs_[id];
    const bool ended = playerImp_->HasEnded(id);
    if (output.frames) {
      hasFrame |= !output.frames->empty();
      awaitsFrame |= !ended;
    } else {
      if (ended) output.samples->Close();
      hasSound |= !output.samples->empty();
      soundBlocksFfmpeg |= output.samples->full();
    }
  }
  // The clock starts at the first frame. Sound starts it alone only if no picture can still come,
  // or if a full sample queue blocks FFmpeg, which then could not get as far as the first frame.
  if (!startWriteTime_ && (hasFrame || soundBlocksFfmpeg || (hasSound && !awaitsFrame))) {
    startWriteTime_ = engine().time();
  }
  // Negative while the delay runs, so sound is held back just as long as the picture: with a
  // BufferTime of 0.5, 0.2 seconds after the start gives -0.3.
  if (Elapsed().value_or(-1) < 0) return;

  const SoundDevice* device = engine().host().soundDevice;
  for (const auto& output : outputs_) {
    if (!output->samples) continue;
    output->samples->Play(device ? device->latency() : 0);
    if (output->tap && output->tap->active()) continue;
    // Sound that nobody takes would fill its pipe and stop the picture.
    const AudioFormat format = engine().audioFormat();
    // As many samples are thrown away as this frame would have played. The extra one makes up for
    // the fraction cut off: 0.0101 seconds at 48000 are 484.8, so 485 are taken, or 970 floats in
    // stereo. The cap of a second bounds the buffer after a long stall.
    const auto frames = static_cast<std::size_t>(std::min(engine().deltaTime(), 1.0) * format.sampleRate);
    std::vector<float> unheard((frames + 1) * format.channels);
    output->samples->Fill(unheard);
  }
}

std::optional<double> FfmpegPlayerCommand::Elapsed() const {
  return startWriteTime_ ? std::optional(engine().time() - *startWriteTime_ - Delay()) : std::nullopt;
}

Routine FfmpegPlayerCommand::startReadTimeImp() {
  while (true) {
    co_await AnyLaterFrame(engine());
    MoveTime(playerImp_->Time());
  }
}

Routine FfmpegPlayerCommand::startReadTime() {
  while (GetStdErrLine()) continue;  // of earlier runs
  // Kept across frames, because a packet's header and its dts line may be read in different ones.
  bool inFirstStream = false;
  float decoded = -1;
  while (true) {
    co_await AnyLaterFrame(engine());
    // FFmpeg dumps each packet as "stream #0:", and a few lines on, "  dts=0.033  pts=0.100".
    while (const auto line = GetStdErrLine()) {
      if (line->starts_with("stream #")) {
        inFirstStream = line->starts_with("stream #0:");
      } else if (inFirstStream && line->starts_with("  dts=")) {
        // Only a higher dts counts, and one that can't be parsed changes nothing. The initial -1
        // keeps the position still until a first packet has been reported.
        decoded = std::max(decoded, ParseLooseNumber(TextAfter(*line, "dts=", " ")).value_or(decoded));
      }
    }
    MoveTime(decoded);
  }
}

void FfmpegPlayerCommand::MoveTime(float decoded) {
  const std::optional<double> elapsed = Elapsed();
  if (!elapsed) return;
  // FFmpeg is ahead by all that the pipes and queues hold, which may be the whole of a small file.
  const float played = playerImp_->StartTime + static_cast<float>(*elapsed);
  // With a StartTime of 20 and 3 seconds elapsed, played is 23; if FFmpeg has decoded up to 22.5
  // and there is no delay, the position is 22.5. Once FFmpeg has ended, decoded no longer grows,
  // so played alone carries the position to the end.
  time_ = std::max(time_, HasEnded() ? played : std::min(played, decoded - Delay()));
}

}  // namespace velmix
