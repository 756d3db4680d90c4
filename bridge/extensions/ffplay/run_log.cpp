/*
 * Tails a growing log file by reading to its current end again and again.
 */
#include "bridge/extensions/ffplay/run_log.h"

#include "engine/base/log.h"
#include "engine/io/files.h"

namespace velmix {

RunLog::~RunLog() {
  Print();
  reader_.close();
  RemoveFile(path_);
}

void RunLog::Print() {
  if (!reader_.is_open()) reader_.open(path_);
  for (std::string line; std::getline(reader_, line);) Log(line);
  // Reaching the end sets the stream's fail state, which would block later reads.
  reader_.clear();
}

}  // namespace velmix
