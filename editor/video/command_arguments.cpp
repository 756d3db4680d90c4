#include "editor/video/command_arguments.h"

#include <fmt/format.h>

#include <filesystem>

#include "bridge/text/command_text.h"
#include "common/working_files.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/engine.h"
#include "engine/io/files.h"

namespace velmix {

std::string CommandNumber(double value) {
  const std::string text = fmt::format("{:.7g}", value);
  return Contains(text, "e") ? CommandSeconds(value) : text;
}

std::string CommandSeconds(double seconds) {
  std::string text = fmt::format("{:.6f}", seconds);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  return text;
}

std::string PartialPath(const Folders& folders, std::string_view name) {
  return DataPath(folders, fmt::format(".partial/{}", name));
}

namespace {

/// Without the trailing "/", which would make a link stand for the folder that it names.
std::string PartialFolder(const Folders& folders) { return DataPath(folders, ".partial"); }

}  // namespace

Result<> MakePartialFolder(const Folders& folders) { return MakeOwnFolder(PartialFolder(folders)); }

void RemovePartialFolder(const Folders& folders) {
  // Once more if such a run has made its file just as the folder was emptied. A link in its place goes as a
  // link: `remove_all` follows none.
  std::error_code error;
  for (int attempt = 0; attempt == 0 || (error && attempt < 3); ++attempt) {
    std::filesystem::remove_all(PartialFolder(folders), error);
  }
}

CommandPaths::~CommandPaths() {
  for (const auto& [path, link] : links_) RemoveFile(link);
}

std::string CommandPaths::Argument(const std::string& path) {
  // A relative path could read as an option or as a protocol.
  std::error_code error;
  const std::string absolute = std::filesystem::absolute(path, error).string();
  if (CanQuote(absolute)) return Quoted(absolute);

  std::string& link = links_[absolute];
  if (link.empty()) {
    link = fmt::format("{}/link-{}-{}", owner_.engine().folders().appPrivate, fmt::ptr(this), links_.size());
    std::filesystem::create_symlink(absolute, link, error);
    if (error) LogWarning("{}: {}", link, error.message());
  }
  return Quoted(link);
}

}  // namespace velmix
