/*
 * Pins which picture sizes are accepted as a look and as a thumbnail, at the borders and just past
 * them.
 */
#include <gtest/gtest.h>

#include "catalogue/looks/downloads.h"

namespace velmix {
namespace {

TEST(PictureSizes, ALookHasTheShapeOfAStripOfTwoTo144Points) {
  // A look is n * n wide and n high, with n from 2 to 144: 16 by 4 fits, while 1 by 1 has the
  // shape but too few points.
  for (const auto& [size, accepted] : {std::pair{Size{4, 2}, true},
                                       {{16, 4}, true},
                                       {{144 * 144, 144}, true},
                                       {{145 * 145, 145}, false},
                                       {{1, 1}, false},
                                       {{0, 0}, false},
                                       {{2, 4}, false},
                                       {{5, 2}, false},
                                       {{11000, 11000}, false}}) {
    EXPECT_EQ(static_cast<bool>(HasLookShape(size)), accepted) << size.width << " by " << size.height;
  }
}

TEST(PictureSizes, APlaceTakesAPictureOfUpToFourTimesItsSide) {
  // The largest side taken is 5120, four times 1280, and each side is held to it alone, so 20 by
  // 5120 passes and 5121 by 20 does not.
  const SizeCheck fits = FitsPlace(kLargestThumbnail);
  for (const auto& [size, accepted] : {std::pair{Size{5120, 5120}, true},
                                       {{20, 5120}, true},
                                       {{5121, 20}, false},
                                       {{20, 5121}, false},
                                       {{11000, 11000}, false}}) {
    EXPECT_EQ(static_cast<bool>(fits(size)), accepted) << size.width << " by " << size.height;
  }
  EXPECT_EQ(fits({6000, 10}).error().message,
            "6000 by 10 pixels is too large a picture for its place, which takes at most 5120");
}

}  // namespace
}  // namespace velmix
