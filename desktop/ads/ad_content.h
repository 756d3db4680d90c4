#pragma once

#include <functional>
#include <string>

#include "engine/image/bitmap.h"
#include "platform/mobile_ads.h"

// The two ends of the desktop's ads SDK: where advertisements come from, and where they are shown.

namespace velmix {

struct Creative {
  std::string headline;
  std::string body;
  std::string advertiser;
  SharedBitmap picture;
  /// What one impression earns.
  AdValue value;
};

class AdInventory {
 public:
  virtual ~AdInventory() = default;

  /// Called on the SDK's thread, one request at a time.
  virtual Result<Creative> Fetch(const AdRequest& request) = 0;
};

/// Shows the formats that the SDK draws itself, each labelled as an advertisement. Main thread only.
class AdSurface {
 public:
  struct FullScreenEvents {
    /// Empty unless there is a reward for watching to the end.
    std::function<void()> watched;
    std::function<void()> closed;
  };

  virtual ~AdSurface() = default;

  /// Replaces the banner that shows.
  virtual void ShowBanner(const Creative& creative, bool collapsible) = 0;
  virtual void HideBanner() = 0;
  virtual void ShowFullScreen(const Creative& creative, FullScreenEvents events) = 0;
};

}  // namespace velmix
