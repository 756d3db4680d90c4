#pragma once

#include <memory>
#include <string>

#include "engine/base/result.h"
#include "engine/host.h"
#include "platform/posix/descriptor.h"

namespace velmix {

/// A program's folders, held for it alone: the working files have fixed names, so two instances would
/// overwrite each other's. The system lifts the hold however the program ends.
class Workspace {
 public:
  /// Makes the folders, named after `program`, and clears the private folders that killed runs have left.
  /// Fails if another instance holds the data folder.
  static Result<std::unique_ptr<Workspace>> Open(const std::string& program);

  /// Removes the private folder.
  ~Workspace();

  const Folders& folders() const { return folders_; }

 private:
  Workspace() = default;

  Result<> MakePrivateFolder();

  Folders folders_;
  Descriptor dataLock_;
  Descriptor privateLock_;
};

}  // namespace velmix
