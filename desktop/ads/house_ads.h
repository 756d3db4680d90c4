#pragma once

#include <map>

#include "desktop/ads/ad_content.h"

namespace velmix {

/// Tips on Velmix, in turn, each with a picture that is painted on first use. They earn nothing.
class HouseAds final : public AdInventory {
 public:
  Result<Creative> Fetch(const AdRequest& request) override;

 private:
  std::size_t served_ = 0;
  std::map<std::size_t, SharedBitmap> pictures_;
};

}  // namespace velmix
