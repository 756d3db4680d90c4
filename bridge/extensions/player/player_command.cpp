/*
 * Keeps the position across pauses and seeks, steps a run, and tears it down. FrameStep lets
 * KeepTime start the clock and the sound, then draws the frames that are due or, near the end,
 * stops and rewinds. Clean drops what belonged to the run, while time_ and targetTime_ outlive it
 * for the next start.
 */
#include "bridge/extensions/player/player_command.h"

#include "bridge/extensions/player/player_back_end.h"
#include "bridge/extensions/player/player_output.h"
#include "engine/engine.h"
#include "engine/media/audio_source.h"

namespace velmix {

FfmpegPlayerCommand::FfmpegPlayerCommand(const ExtendedFamily& family)
    : FfmpegCommand(family), extendedFamily_(family) {}

FfmpegPlayerCommand::~FfmpegPlayerCommand() = default;

float FfmpegPlayerCommand::Time() const {
  // After a seek to 20 with a BufferTime of 0.5, time_ begins at 19.5, and this reads 20 until the
  // clock has caught up.
  if (time_ < targetTime_) return targetTime_;
  return Duration() > 0 ? std::min(time_, Duration()) : time_;
}

void FfmpegPlayerCommand::SetTime(float val) {
  if (!isEnd_) {
    setTime_ = true;
    StopFfmpeg();
    StartFfmpeg();
  }
  // MoveTime only raises time_, so a clock left running could undo a seek backwards.
  clockRoutine_.Stop();
  targetTime_ = val;
  time_ = val - Delay();
}

void FfmpegPlayerCommand::Rewind() {
  clockRoutine_.Stop();
  targetTime_ = 0;
  ResetClock();
}

double FfmpegPlayerCommand::TimeBase() const {
  if (timeBase_ > 0) return timeBase_;
  return Frames != 0 ? static_cast<double>(Duration()) / Frames : 0;
}

void FfmpegPlayerCommand::FrameStep() {
  // A probe may wait for ever, so a stop does not wait for it.
  if (IsStopRequested() && buildRoutine_.running()) StopFfmpegMain();
  FfmpegCommand::FrameStep();
  if (!isEnd_) KeepTime();
  if (StopPerFrame || setTime_) return;

  // With 30 frames a second and 10 probed seconds, Duration is 9.933 and the run ends at 9.867. A
  // player paused beyond that point is rewound too.
  if ((Duration() > 0 && time_ >= Duration() - EndMargin()) || IsPlayedOut()) {
    if (!isEnd_) StopFfmpeg();
    Rewind();
  } else if (!isEnd_) {
    WriteNextTexture();
    engine().RequestFrame();
  }
}

void FfmpegPlayerCommand::OnRunEnded() {
  if (playerImp_) playerImp_->ReleaseIdleReaders();
}

void FfmpegPlayerCommand::Clean() {
  isEnd_ = true;
  setTime_ = setTime_ && IsStartPending();
  buildRoutine_.Stop();
  clockRoutine_.Stop();
  for (const auto& output : outputs_) {
    if (output->frames) output->frames->Close();
    if (output->samples) output->samples->Close();
    if (auto* tap = output->tap.get(); tap && tap->Player() == this) {
      tap->Connect(nullptr, 0);
      if (auto* source = tap->object().Get<AudioSource>()) source->Stop();
    }
  }
  if (playerImp_) {
    playerImp_->Stop();
    playerImp_->Clean();
  }
  // Readers and the audio thread index outputs_, so it is emptied only after the taps are
  // disconnected and the back end is stopped.
  outputs_.clear();
  startWriteTime_.reset();
}

void FfmpegPlayerCommand::CleanBuf() {
  if (playerImp_) playerImp_->CleanBuf();
  playerImp_.reset();
}

}  // namespace velmix
