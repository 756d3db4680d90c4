#pragma once

#include <fstream>
#include <string>

namespace velmix {

/// Follows a log file that another thread writes, and copies its lines into the debug log. Destroying it
/// copies the rest and deletes the file.
class RunLog {
 public:
  explicit RunLog(std::string path) : path_(std::move(path)) {}
  ~RunLog();

  const std::string& path() const { return path_; }

  /// Copies what has been added, if the file exists by now.
  void Print();

 private:
  std::string path_;
  std::ifstream reader_;
};

}  // namespace velmix
