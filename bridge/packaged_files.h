#pragma once

#include <string>
#include <vector>

#include "engine/host.h"
#include "engine/scene/routine.h"

namespace velmix {

class Engine;

/// Where packaged files are copied to, without a trailing "/".
std::string PackagedCopyFolder(const Folders& folders);

/// `text` with the placeholder wherever it names the packaged data folder by its path.
std::string WithPackagedPlaceholder(std::string_view text, const Folders& folders);

/// Copies files out of the app's package to where FFmpeg can open them. The package's index,
/// "_Vantrel_files.txt", has a line for each file: its SHA-256, a tab, and its path. Main thread only.
class StreamingAssetsCopyPathClass {
 public:
  /// Copies the files that one argument names, unless a true copy is already there. A conversion such as "%d"
  /// in the argument stands for any text. What can't be copied is logged and left for FFmpeg to miss.
  Routine StreamingAssetsCopyPath(Engine& engine, std::string path);

  /// Deletes the files that this copier has written.
  void ExecuteDeleteAssets();

  /// The last argument, without its quotes and leading to the copies.
  std::string PathInStreamingAssetsCopy;
  std::vector<std::string> DeleteAssets;

 private:
  Routine Copy(Engine& engine, std::string relativePath, std::string digest);
};

}  // namespace velmix
