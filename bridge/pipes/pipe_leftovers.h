#pragma once

#include <string>
#include <vector>

#include "engine/io/files.h"

namespace velmix {

/// The paths of the pipes that one run writes into. A stop removes a pipe at once, and an FFmpeg that has yet
/// to open it then makes a plain file of that name. So the paths are cleared again once FFmpeg has gone: by
/// `Remove`, or when the last owner lets go.
class PipeLeftovers {
 public:
  PipeLeftovers() = default;
  PipeLeftovers(const PipeLeftovers&) = delete;
  PipeLeftovers& operator=(const PipeLeftovers&) = delete;
  ~PipeLeftovers() { Remove(); }

  void Add(std::string path) { paths_.push_back(std::move(path)); }

  void Remove() const {
    for (const std::string& path : paths_) RemoveFile(path);
  }

 private:
  std::vector<std::string> paths_;
};

}  // namespace velmix
