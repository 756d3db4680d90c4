#include "platform/gallery.h"

#include "engine/base/strings.h"

namespace velmix {

std::string JoinPaths(const std::vector<std::string>& paths) {
  std::string text;
  for (const std::string& path : paths) {
    if (!text.empty()) text += '>';
    text += ReplaceAll(ReplaceAll(path, "\\", "\\\\"), ">", "\\>");
  }
  return text;
}

std::vector<std::string> SplitPaths(std::string_view text) {
  std::vector<std::string> paths(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '>') {
      paths.emplace_back();
      continue;
    }
    if (text[i] == '\\' && i + 1 < text.size()) ++i;
    paths.back() += text[i];
  }
  std::erase(paths, "");
  return paths;
}

}  // namespace velmix
