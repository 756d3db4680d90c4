#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/result.h"

namespace velmix {

inline constexpr std::string_view kCategoryListPath = "/categories";
inline constexpr std::string_view kFontListPath = "/fonts";
inline constexpr std::string_view kCubesPath = "/cubes/";

/// Tells which file of a catalogue folder a request's path stands for. Whatever the path holds, and wherever
/// links lead, that file lies inside the folder. Safe to use from any thread.
class CatalogueFolder {
 public:
  struct File {
    std::string path;
    std::string_view mime;
  };

  static Result<CatalogueFolder> Open(const std::string& folder);

  /// Lists are for signed requests only.
  static bool IsList(std::string_view requestPath);
  std::optional<File> FindList(std::string_view requestPath) const;

  /// Never a list, nor a hidden file.
  std::optional<File> FindFile(std::string_view requestPath) const;

 private:
  explicit CatalogueFolder(std::string root) : root_(std::move(root)) {}

  std::optional<File> Find(std::string_view path) const;

  /// Free of links.
  std::string root_;
};

}  // namespace velmix
