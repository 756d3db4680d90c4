/*
 * Steps the engine with a camera that looks at a picture and checks the bitmap that lands in its
 * target. Shared bitmaps are compared by pointer, so equality means that nothing was copied or
 * computed anew.
 */
#include "engine/render/camera.h"

#include "engine/ui/raw_image.h"
#include "engine/ui/screen.h"
#include "tests/support/engine_test.h"

namespace velmix {
namespace {

/// The host has no painter, so whatever these cameras show has reached their target without being painted.
class Cameras : public EngineTest {
 protected:
  Cameras() {
    image.object().Add<Stage>();
    camera.subject = image.object();
  }

  RawImage& image = scene().AddChild("Picture", Placement::Sized(333, 77)).Add<RawImage>();
  Camera& camera = scene().Add<Camera>();
};

TEST_F(Cameras, PassAFullSizePictureOnWithoutACopyAndKeepItOffTheScreen) {
  image.texture = MakeTexture(Bitmap({31, 17}, {1, 2, 3, 4}));
  camera.target = MakeRenderTarget({31, 17});
  Step();
  EXPECT_EQ(camera.target->bitmap(), image.texture->bitmap());
  engine().screen().Record();
  EXPECT_TRUE(engine().screen().drawList().empty());
}

TEST_F(Cameras, AverageIntoAHalfSizeTargetOnceForEachPicture) {
  Bitmap picture({5, 3}, {0, 0, 0, 255});
  // Each target pixel averages a 2 x 2 block, and the odd column and row drop out. One pixel of
  // 200 among four gives 50. In the second block the two red pixels are transparent: they add no
  // colour, and halve the alpha to 128.
  picture.at(0, 0) = {200, 100, 40, 255};
  picture.at(2, 0) = picture.at(3, 0) = {255, 0, 0, 0};
  image.texture = MakeTexture(std::move(picture));
  camera.target = MakeRenderTarget({2, 1});
  Step();
  const SharedBitmap first = camera.target->bitmap();
  EXPECT_EQ(first->at(0, 0), (Rgba{50, 25, 10, 255}));
  EXPECT_EQ(first->at(1, 0), (Rgba{0, 0, 0, 128}));

  Step();
  // An unchanged picture must not be averaged again; Set below is what calls for new work.
  EXPECT_EQ(camera.target->bitmap(), first);
  image.texture->Set(Share(Bitmap({5, 3}, {9, 9, 9, 255})));
  Step();
  EXPECT_EQ(camera.target->bitmap()->at(0, 0), (Rgba{9, 9, 9, 255}));
}

}  // namespace
}  // namespace velmix
