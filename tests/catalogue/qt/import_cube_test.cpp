/*
 * Imports .cube files as the user's own look and checks what is published. The imports run while
 * the engine steps, and Ends waits until the busy object is no longer active. A success saves a
 * strip, puts a template that links to it into subJson and shows the panel; a failure gives a
 * notice and leaves both as they were.
 */
#include "catalogue/cube/import_cube.h"

#include "catalogue/formats/links.h"
#include "common/globals.h"
#include "editor/gallery/pictra.h"
#include "engine/color/cube_text.h"
#include "engine/color/lut_strip.h"
#include "engine/io/files.h"
#include "tests/editor/gallery/scripted_gallery.h"
#include "tests/support/qt/qt_engine_test.h"

namespace velmix {
namespace {

class CubeImport : public QtEngineTest {
 protected:
  CubeImport() {
    EXPECT_TRUE(WriteFile(folders().resources + "/mLut.json", AsBytes(R"([{"ID": 9, "More": true}])")));
    importer.mPhotoObj = scene().AddChild("Panel");
    importer.busyObj = scene().AddChild("Busy");
    importer.mPhotoObj->SetActive(false);
  }

  std::string Cube(int points) const {
    const Bitmap strip = BakeLutStrip(points, [](Rgb colour) { return colour; });
    return temp.Write(std::to_string(points) + ".cube", CubeText(strip, "Neutral"));
  }
  bool Ends() {
    return StepUntil([this] { return !importer.busyObj->activeSelf(); });
  }

  ScriptedGallery gallery;
  Pictra pictra{engine(), gallery};
  importCube& importer = scene().Add<importCube>(pictra);
};

TEST_F(CubeImport, OfTwoAtOnceTheLaterOneStaysThoughItIsTheQuicker) {
  // 48 points a side make 110,592 colours against 8, so the first import is likely to end last.
  // The saved strip of 4 by 2 shows that the second was kept.
  importer.OnImportAsset(Cube(48));
  importer.OnImportAsset(Cube(2));
  ASSERT_TRUE(Ends());
  EXPECT_EQ(codec.Decode(*ReadFile(OwnLookPath(folders())))->size(), (Size{4, 2}));
  EXPECT_EQ(globals().Get(global::subJson),
            R"([{"ID":9,"More":true,"LinkJsonUrl":")" + OwnLookPath(folders()) + R"(","LinkThumbnail":""}])");
  EXPECT_TRUE(importer.mPhotoObj->activeSelf());
}

TEST_F(CubeImport, AFileThatCannotBeReadOrSavedPublishesNothing) {
  // A folder with something in it stands where the look would be saved, so the third file fails
  // too, although it can be read.
  ASSERT_TRUE(MakeFolder(OwnLookPath(folders()) + "/in the way"));
  for (const std::string& path : {temp / "missing.cube", temp.path(), Cube(2)}) importer.OnImportAsset(path);
  ASSERT_TRUE(Ends());
  EXPECT_EQ(notices.size(), 3u);
  EXPECT_EQ(globals().Get(global::subJson), "");
  EXPECT_FALSE(importer.mPhotoObj->activeSelf());
}

TEST_F(CubeImport, WithoutPermissionTheSettingsOpenAndThePickerIsAskedToo) {
  gallery.permission = Permission::Denied;
  importer.goStart();
  EXPECT_TRUE(log.Has("Permission is False"));
  EXPECT_THAT(gallery.requests, testing::ElementsAre("settings", "read"));
}

}  // namespace
}  // namespace velmix
