/*
 * Tests how zipped fonts are read, fetched, cached and listed. Zip makes bundles as strings, which
 * go straight to the bundle reader or to the scripted server that the font list fetches from. In
 * the fixture NewList replaces the list, and Build starts it, steps until it has ended and returns
 * its labels. Files in the app data folder outlive a list, and the server's request counts tell a
 * cached answer from a fresh one.
 */
#include <zip.h>

#include "catalogue/categories/category_list.h"
#include "catalogue/fonts/font_bundle.h"
#include "catalogue/fonts/font_collection.h"
#include "common/globals.h"
#include "engine/io/files.h"
#include "engine/ui/text.h"
#include "tests/catalogue/plain_items.h"
#include "tests/support/qt/qt_engine_test.h"
#include "tests/support/scripted_server.h"

namespace velmix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The zip library is given pointers, not copies, and reads them when zip_close writes the file, so
// the entries have to live until then. The folder goes only after the result has been read into a
// string.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& entries) {
  const TempFolder folder;
  zip_t* archive = zip_open((folder / "made.zip").c_str(), ZIP_CREATE, nullptr);
  for (const auto& [name, content] : entries) {
    zip_file_add(archive, name.c_str(), zip_source_buffer(archive, content.data(), content.size(), 0), 0);
  }
  zip_close(archive);
  return ReadText(folder / "made.zip");
}

std::string RealFont() { return ReadText(VELMIX_DATA_DIR "/resources/typeface/Inter-Bold.otf"); }

TEST(FontBundle, IsRefusedWhenDamagedOrBeyondALimit) {
  const FontBundleLimits limits{.fonts = 3, .bytesPerFont = 1000, .bytesInAll = 1500};
  const std::string most(1000, 'x');
  // The font is exactly at the limit of 1000. The 2000 bytes of licence beside it are no font and
  // do not count, though both together pass 1500.
  const std::string good = Zip({{"a.ttf", most}, {"licence.txt", most + most}});
  ASSERT_TRUE(ReadFontBundle(AsBytes(good), limits));

  std::string flipped = good;
  // The name is five bytes long, so 8 from its start is past it, and the flip damages what follows
  // the name.
  flipped[good.find("a.ttf") + 8] ^= 1;
  // Both headers of the entry claim ten bytes.
  std::string understated = Zip({{"a.ttf", std::string(100'000, 'x')}});
  // The unpacked size is at byte 22 of a local header and at byte 24 of a central one, and \12 is
  // octal for 10. The real content has 100,000 bytes, so a check of the claimed size alone would
  // let it through.
  for (const std::size_t size : {std::size_t{22}, understated.find("PK\1\2") + 24}) {
    understated.replace(size, 4, "\12\0\0\0", 4);
  }
  // A zip ends with a record of at least 22 bytes, which a cut of 30 removes. The last two bundles
  // break a limit only as a whole: two fonts of 1000 make 2000 where 1500 are allowed, and four
  // tiny fonts are one more than 3.
  const std::map<std::string, std::string> bundles{
      {"empty", ""},
      {"cut off", good.substr(0, good.size() - 30)},
      {"a flipped bit", flipped},
      {"no font", Zip({{"a.txt", "a"}, {"folder/._a.ttf", "a"}})},
      {"too large a font", Zip({{"a.ttf", most + "x"}})},
      {"an understated size", understated},
      {"too large in all", Zip({{"a.ttf", most}, {"b.otf", most}})},
      {"too many", Zip({{"a.ttf", "a"}, {"b.ttf", "b"}, {"c.ttf", "c"}, {"d.ttf", "d"}})}};
  for (const auto& [fault, bundle] : bundles) EXPECT_FALSE(ReadFontBundle(AsBytes(bundle), limits)) << fault;
}

class Fonts : public QtEngineTest {
 protected:
  Fonts() {
    server.Route("/fonts",
                 {.body = R"({"data":[{"ListFont":[{"LinkTtfURL":"/f/pack","ImageURL":"/f/list"}]}]})"});
    server.Route("/f/pack", {.body = bundle});
    server.Route("/f/list", {.body = "manifest"});
  }

  /// A new list in place of the last, as a new scene has.
  loadFontCollection& NewList(bool online) {
    scene().DestroyChildren();
    // Build also ends on a failure, so one from the list before has to be forgotten.
    failure.clear();
    list = scene().AddChild("Fonts").Add<loadFontCollection>(settings);
    list->mPrefab = [](Object& parent) -> Object& {
      return *parent.AddChild("Item").AddChild("Label").Add<Text>().object().parent();
    };
    list->getFontOnline = online;
    list->url = settings.fontsUrl;
    list->loadingObj = scene().AddChild("Loading");
    list->failed.Connect([this](const std::string& reason) { failure = reason; });
    return *list;
  }

  /// Waits until the list is built or has failed, and nothing is being fetched any more.
  std::vector<std::string> Build() {
    list->goStart();
    list->goStart();  // does nothing while the first builds, but tries again after a failure that came at
                      // once
    EXPECT_TRUE(StepUntil([&] {
      // A list built from the resources leaves its loading object active, so waiting for that
      // object to go would have no end there.
      const bool fetching = list->getFontOnline && list->loadingObj->activeSelf();
      return (globals().Get(global::FontisLoaded) || !failure.empty()) && !fetching;
    }));
    std::vector<std::string> labels;
    for (const Text* label : list->object().GetAllInChildren<Text>()) {
      EXPECT_TRUE(label->font);
      labels.push_back(label->text);
    }
    return labels;
  }

  // Folders and extension are dropped and the first letter is raised, so the first entry is listed
  // as Sans bOld. The broken font is left out without spoiling the others.
  const std::string bundle =
      Zip({{"../../sans bOld.OTF", RealFont()}, {"broken.ttf", "no font"}, {"/tmp/Other.ttf", RealFont()}});
  ScriptedServer server;
  CatalogueSettings settings = server.settings();
  Handle<loadFontCollection> list;
  std::string failure;
};

TEST_F(Fonts, AreFetchedOnceAndListedAgainInEachScene) {
  NewList(true);
  EXPECT_THAT(Build(), ElementsAre("Sans bOld", "Other"));
  EXPECT_FALSE(list->loadingObj->activeSelf());
  EXPECT_THAT(NamesIn(folders().appData), ElementsAre(".cached", "pack.asset", "pack.manifest"));
  EXPECT_EQ(ReadText(folders().appData + "/pack.asset"), bundle);

  // With the manifest gone the bundle alone still serves: the second scene asks for /fonts again
  // but for neither file.
  RemoveFile(folders().appData + "/pack.manifest");
  NewList(true);
  EXPECT_THAT(Build(), ElementsAre("Sans bOld", "Other"));
  EXPECT_EQ(server.RequestCount("/fonts"), 2);
  EXPECT_EQ(server.RequestCount("/f/pack"), 1);
  EXPECT_EQ(server.RequestCount("/f/list"), 1);
}

TEST_F(Fonts, AFailureIsToldAndNeverCached) {
  // The 404 carries the right bundle, so the status alone has to stop it. A link that ends in ..
  // gives no name to cache under. As no fault leaves a file behind, the next one starts without a
  // cache.
  const std::vector<std::pair<std::string, ScriptedServer::Reply>> faults{
      {"/f/pack", {.status = 404, .body = bundle}},
      {"/f/pack", {.body = bundle, .cutAfter = 500}},
      {"/f/pack", {.body = "<html>"}},
      {"/f/pack", {.body = Zip({{"broken.ttf", "no font"}})}},
      {"/fonts", {.body = R"({"data":[{"ListFont":[{"LinkTtfURL":"/f/.."}]}]})"}},
      {"/fonts", {.body = R"({"data":[]})"}},
      {"/fonts", {.status = 500}}};
  for (const auto& [path, reply] : faults) {
    server.Route(path, reply);
    NewList(true);
    EXPECT_THAT(Build(), IsEmpty());
    SCOPED_TRACE(failure);
    EXPECT_FALSE(list->loadingObj->activeSelf());
    EXPECT_FALSE(globals().Get(global::FontisLoaded));
    EXPECT_THAT(NamesIn(folders().appData), IsEmpty());
  }
}

TEST_F(Fonts, ADamagedCacheIsReplacedAndAMissingManifestDoesNoHarm) {
  ASSERT_TRUE(WriteFile(folders().appData + "/pack.asset", AsBytes("damaged")));
  server.Route("/f/list", {.status = 404});
  NewList(true);
  EXPECT_THAT(Build(), ElementsAre("Sans bOld", "Other"));
  EXPECT_THAT(NamesIn(folders().appData), ElementsAre(".cached", "pack.asset"));
  EXPECT_EQ(ReadText(folders().appData + "/pack.asset"), bundle);
}

TEST_F(Fonts, TheCoverCacheTakesNoFileThatItDidNotWrite) {
  const std::string jpeg(AsText(*engine().imageCodec().EncodeJpeg(Bitmap({8, 8}, {.r = 90}))));
  server.Route("/f/list", {.body = jpeg});  // a manifest may be a picture
  NewList(true);
  EXPECT_THAT(Build(), ElementsAre("Sans bOld", "Other"));
  ASSERT_TRUE(WriteFile(folders().appData + "/notes.jpg", AsBytes(jpeg)));
  // The covers served below are PNGs of 6 by 4, unlike any of these contents, so a cover written
  // over one of them would show.
  const std::map<std::string, std::string> others{
      {"pack.asset", bundle}, {"pack.manifest", jpeg}, {"notes.jpg", jpeg}};

  // Covers under the names of the others, and one of its own. Each list prunes the cache.
  std::string data;
  for (const char* name : {"pack.asset", "notes.jpg", "own.jpg"}) {
    data += fmt::format(R"({}{{"IsActive":1,"LinkThumbnail":"/covers/{}"}})", data.empty() ? "" : ",", name);
    server.Route(std::string("/covers/") + name,
                 {.body = std::string(AsText(*engine().imageCodec().EncodePng(Bitmap({6, 4}, {.g = 200}))))});
  }
  server.Route("/categories", {.body = R"({"data":[)" + data + "]}"});
  // The first build fills the cache, and the second runs with own.jpg already there.
  for (int build = 0; build < 2; ++build) {
    const getCategory& categories = AddPlainCategoryList(scene(), settings);
    ASSERT_TRUE(StepUntil([&] {
      return categories.loaded &&
             std::ranges::all_of(categories.object().GetAllInChildren<contentJson>(),
                                 [](const contentJson* row) { return row->thumb->texture != nullptr; });
    }));
  }
  for (const auto& [name, content] : others)
    EXPECT_EQ(ReadText(folders().appData + "/" + name), content) << name;
  EXPECT_TRUE(FileExists(folders().appData + "/own.jpg"));

  NewList(true);
  EXPECT_THAT(Build(), ElementsAre("Sans bOld", "Other"));
  EXPECT_EQ(server.RequestCount("/f/pack"), 1);
}

TEST_F(Fonts, ComeFromTheResourcesWithoutARequest) {
  host.folders.resources = temp / "own";
  for (const char* name : {"b.ttf", "a.otf", "licence.txt"}) {
    temp.Write(std::string("own/FontsCollection/") + name, RealFont());
  }
  NewList(false);
  // The files were written b first, yet a is listed first, and the licence is passed over.
  EXPECT_THAT(Build(), ElementsAre("A", "B"));
  EXPECT_TRUE(list->loadingObj->activeSelf());

  NewList(false).object().AddChild("Kept");
  list->object().AddChild("Kept");
  EXPECT_THAT(Build(), IsEmpty()) << "a container that is full is left as it is";
  EXPECT_THAT(server.requests(), IsEmpty());
}

}  // namespace
}  // namespace velmix
