#pragma once

#include <map>
#include <string>
#include <string_view>

namespace velmix {

/// Whole numbers that are kept between runs, as "key=value" lines in one file. Main thread only.
class Preferences {
 public:
  /// A missing file is an empty one, and a line that can't be read is dropped.
  explicit Preferences(std::string path);

  /// 0 for a key that was never set.
  int GetInt(std::string_view key) const;

  /// Saves at once. A failure to save is logged, and the value holds for this run.
  void SetInt(std::string_view key, int value);

 private:
  std::string path_;
  std::map<std::string, int, std::less<>> values_;
};

}  // namespace velmix
