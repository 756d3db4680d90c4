/*
 * Runs the scene that packs picked files into JSON beside them, and checks what is on disk
 * afterwards: a font is written when picked, an image only on Save, and a failure leaves the
 * folder as it was.
 */
#include "engine/io/files.h"
#include "tests/journey/fixture/journey_test.h"

namespace velmix {
namespace {

class UploadTool : public JourneyTest {
 protected:
  testing::AssertionResult Packs(std::string_view script) { return Completes(script, {"--scene", "4"}); }
};

TEST_F(UploadTool, AFontIsSavedAtOnceAndAnImageAsAPngWhenAsked) {
  temp.Write("in/face.ttf", "AB");
  temp.Write("in/first.ppm", "P6 1 1 255\nabc");
  temp.Write("in/second.ppm", "P6 1 1 255\ndef");
  ASSERT_TRUE(Packs(R"(pick in/face.ttf
tap PickFont
see face.json
pick in/first.ppm
tap PickImage
see first.ppm
pick in/second.ppm
tap PickImage
see second.ppm
tap Save
see second.json)"));
  EXPECT_EQ(ReadText(temp / "in/face.json"),
            R"({"data":[0,1,0,0,0,255,255,255,255,1,0,0,0,0,0,0,0,15,1,0,0,0,2,0,0,0,2,65,66,11]})");
  // The second image was picked before Save, so the first was never written.
  EXPECT_FALSE(FileExists(temp / "in/first.json"));
  EXPECT_THAT(ReadText(temp / "in/second.json"), testing::StartsWith(R"({"data":"iVBORw0KGgo)"));  // a PNG
}

TEST_F(UploadTool, WritesNothingForABadPictureNorOverThePickedFile) {
  temp.Write("in/broken.png", "not a picture");
  // Packing this as a font would give list.json again, the picked file itself.
  temp.Write("in/list.json", "precious");
  ASSERT_TRUE(Packs(R"(pick in/broken.png
tap PickImage
wait Notice
see Can't pack broken.png
tap Save
wait Notice
pick in/list.json
tap PickFont
wait Notice
see would replace the picked file)"));
  // Names the whole folder, so a stray output fails the test too.
  EXPECT_THAT(NamesIn(temp / "in"), testing::ElementsAre("broken.png", "list.json"));
  EXPECT_EQ(ReadText(temp / "in/list.json"), "precious");
}

}  // namespace
}  // namespace velmix
