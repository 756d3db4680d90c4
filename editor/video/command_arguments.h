#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/base/result.h"
#include "engine/host.h"

// Numbers and paths as they stand in the editor's command texts.

namespace velmix {

class Component;

/// At most 7 significant digits, with "." and never with an exponent, which FFmpeg rejects in a time.
std::string CommandNumber(double value);
/// Seconds to the microsecond that FFmpeg counts in, with "." and never with an exponent: for a time on a
/// file's own clock, which may read hours.
std::string CommandSeconds(double seconds);

/// Where FFmpeg writes a working file until it is whole. These files have a folder of their own, which the
/// editor takes with it when it closes: a run that is cancelled while it starts can then leave nothing
/// behind.
std::string PartialPath(const Folders& folders, std::string_view name);
Result<> MakePartialFolder(const Folders& folders);
void RemovePartialFolder(const Folders& folders);

/// Writes paths so that no name can change a command. One that quotes can't carry is
/// handed over as a link in the app private folder, which lasts as long as this object.
class CommandPaths {
 public:
  explicit CommandPaths(const Component& owner) : owner_(owner) {}
  CommandPaths(const CommandPaths&) = delete;
  CommandPaths& operator=(const CommandPaths&) = delete;
  ~CommandPaths();

  /// One quoted argument, for an input or an output. If a link can't be made, the run fails to open it.
  std::string Argument(const std::string& path);

 private:
  const Component& owner_;
  std::map<std::string, std::string> links_;
};

}  // namespace velmix
