#include "bridge/extensions/process/log_reader.h"

#include "platform/ffmpeg_log.h"
#include "platform/line_reader.h"

namespace velmix {

LogReader::LogReader(Pipe& stdErr) : stdErr_(stdErr), stdErrThread_([this] { Read(); }) {}

void LogReader::Read() {
  LineReader lines(stdErr_);
  while (auto line = lines.ReadLine()) {
    if (line->starts_with("Press [q] to stop")) sendQCommand_ = true;
    outputIsBroken_ |= TellsOfBrokenOutput(*line);
    lastLine_ = *line;
    std::lock_guard lock(mutex_);
    stdErrList_.push_back(std::move(*line));
  }
  ended_ = true;
}

std::optional<std::string> LogReader::TakeLine(std::deque<std::string>& taken) {
  std::lock_guard lock(mutex_);
  if (stdErrList_.empty()) return std::nullopt;
  taken.push_back(std::move(stdErrList_.front()));
  stdErrList_.pop_front();
  return taken.back();
}

void LogReader::Finish() {
  stdErr_.Release();
  if (stdErrThread_.joinable()) stdErrThread_.join();
}

}  // namespace velmix
