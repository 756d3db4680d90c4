/*
 * Makes random hidden names for files still being written, such as ".00c0ffee.partial", and
 * removes leftovers by matching the same pattern, so the maker and the matcher must change
 * together.
 */
#include "engine/io/partial_files.h"

#include <fmt/core.h>

#include <filesystem>
#include <random>

#include "engine/io/files.h"

namespace velmix {
namespace {

constexpr std::size_t kDigits = 8;
constexpr std::string_view kSuffix = ".partial";

bool IsPartialFileName(std::string_view name) {
  return name.starts_with('.') && name.find_first_not_of("0123456789abcdef", 1) == 1 + kDigits &&
         name.substr(1 + kDigits) == kSuffix;
}

}  // namespace

// Padding with zeros keeps small numbers at eight digits, without which IsPartialFileName would
// not know them.
std::string PartialFileName() { return fmt::format(".{:0{}x}{}", std::random_device()(), kDigits, kSuffix); }

void RemovePartialFiles(const std::string& folder) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (IsPartialFileName(entry->path().filename().string())) RemoveOwnFile(entry->path().string());
  }
}

}  // namespace velmix
