#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmix {

/// A fresh folder that is removed with all that it holds.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::string& path() const { return path_; }
  std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

  /// Writes a file below the folder and returns its path.
  std::string Write(std::string_view name, std::string_view content) const;

 private:
  std::string path_;
};

/// The file's content. Throws if it can't be read.
std::string ReadText(const std::string& path);

/// The names in a folder, hidden ones too, sorted. None if there is no such folder.
std::vector<std::string> NamesIn(const std::string& folder);

}  // namespace velmix
