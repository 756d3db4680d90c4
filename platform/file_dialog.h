#pragma once

#include <functional>
#include <string>
#include <vector>

namespace velmix {

/// Lets the user choose files to open. Main thread only.
class FileDialog {
 public:
  struct Request {
    std::string title;
    /// Which files are offered first, such as "image/*". "*/*" is every file.
    std::string mime;
    bool selectMultiple = false;
  };

  /// Gets absolute paths, and none if the user cancels.
  using Answer = std::function<void(std::vector<std::string> paths)>;

  virtual ~FileDialog() = default;

  /// Returns at once, and frames go on while the dialog is open. Calls `answer` once, on the main thread.
  virtual void Open(const Request& request, Answer answer) = 0;
};

}  // namespace velmix
