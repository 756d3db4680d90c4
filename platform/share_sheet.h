#pragma once

#include <string>
#include <string_view>

namespace velmix {

/// The targets that a desktop offers in place of other apps.
namespace share_target {

inline constexpr std::string_view kOpen = "open";
inline constexpr std::string_view kShowInFolder = "folder";
inline constexpr std::string_view kCopy = "copy";

}  // namespace share_target

/// Hands a file to another program. Main thread only.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;

  /// Returns at once. With an empty or unknown `target` the user chooses one. Failures are only logged.
  virtual void Share(const std::string& path, std::string_view target) = 0;
};

}  // namespace velmix
