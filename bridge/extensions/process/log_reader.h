#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/pipe.h"

namespace velmix {

/// Collects FFmpeg's log on a thread of its own. It reads on through a stop, since an FFmpeg whose log is not
/// read can't finish its file. The pipe must outlive it.
class LogReader {
 public:
  explicit LogReader(Pipe& stdErr);
  ~LogReader() { Finish(); }

  /// Takes the oldest line, and appends it to `taken` too.
  std::optional<std::string> TakeLine(std::deque<std::string>& taken);
  /// Collects what has arrived, and ends the thread.
  void Finish();

  /// No more lines will come.
  bool ended() const { return ended_; }
  /// FFmpeg has said that it listens for "q".
  bool sawPrompt() const { return sendQCommand_; }
  /// Once it has ended: the last line, taken or not.
  const std::string& lastLine() const { return lastLine_; }
  /// Once it has ended: `exitCode`, or 1 if the log belies a success.
  int CheckedCode(int exitCode) const { return exitCode == 0 && outputIsBroken_ ? 1 : exitCode; }

 private:
  void Read();

  Pipe& stdErr_;
  std::mutex mutex_;
  std::deque<std::string> stdErrList_;
  std::string lastLine_;
  bool outputIsBroken_ = false;
  std::atomic<bool> sendQCommand_ = false;
  std::atomic<bool> ended_ = false;
  std::thread stdErrThread_;
};

}  // namespace velmix
