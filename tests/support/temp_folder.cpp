/*
 * Gives tests a uniquely named scratch folder that lives as long as its object, with helpers that
 * write, read and list files. Failed writes and reads throw, while listing and removal ignore
 * errors.
 */
#include "tests/support/temp_folder.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "engine/io/files.h"

namespace velmix {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  do {
    // Creation returns false when the name already exists, so the loop draws another and never
    // adopts a folder it didn't make.
    path_ =
        (fs::temp_directory_path() / fmt::format("velmix-{:08x}", std::random_device()())).generic_string();
  } while (!fs::create_directory(path_));
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error code keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path_, ignored);
}

std::string TempFolder::Write(std::string_view name, std::string_view content) const {
  std::string path = *this / name;
  if (auto written = WriteFile(path, AsBytes(content)); !written) {
    throw std::runtime_error(written.error().message);
  }
  return path;
}

std::string ReadText(const std::string& path) {
  const auto content = ReadFile(path);
  if (!content) throw std::runtime_error(content.error().message);
  return std::string(AsText(*content));
}

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ignored;
  // With the error code, a folder that can't be opened gives an empty range.
  for (const auto& entry : fs::directory_iterator(std::u8string(folder.begin(), folder.end()), ignored)) {
    names.push_back(entry.path().filename().string());
  }
  std::ranges::sort(names);
  return names;
}

}  // namespace velmix
