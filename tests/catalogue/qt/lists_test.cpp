#include "catalogue/categories/category_panel.h"
#include "catalogue/formats/links.h"
#include "common/globals.h"
#include "common/preference_keys.h"
#include "engine/color/lut_strip.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "tests/catalogue/plain_items.h"
#include "tests/support/qt/qt_engine_test.h"
#include "tests/support/scripted_server.h"

namespace velmix {
namespace {

/// A server with the templates 1 to 9. Look N is a strip whose every pixel has the red N.
class Lists : public QtEngineTest {
 protected:
  Lists() {
    for (std::uint8_t id = 1; id <= 9; ++id) {
      server.Route(fmt::format("/looks/{}.png", id), {.body = Png({4, 2}, id)});
      server.Route(fmt::format("/thumbs/Look-{}.png", id), {.body = Png({6, 4})});
    }
  }

  std::string Png(Size size, std::uint8_t red = 0) const {
    return std::string(AsText(*codec.EncodePng(Bitmap(size, {.r = red}))));
  }
  void Serve(const std::string& data) { server.Route("/categories", {.body = R"({"data":[)" + data + "]}"}); }
  /// 0 for none.
  static int LookOf(const RawImage& image) {
    const TexturePtr strip = image.material ? image.material->GetTexture(lut_shader::kLutTex) : nullptr;
    return strip ? strip->bitmap()->at(0, 0).r : 0;
  }
  static std::vector<int> LooksOf(const FeaturedCategory& featured) {
    std::vector<int> looks;
    for (const auto& slot : featured.slots) looks.push_back(LookOf(*slot));
    return looks;
  }

  /// Builds the list anew, and gives its first item.
  contentJson& BuildList() {
    const getCategory& list = AddPlainCategoryList(scene(), settings);
    EXPECT_TRUE(StepUntil([&] { return list.loaded; }));
    return *list.object().child(0).Get<contentJson>();
  }

  /// Runs the carousel and then the showcase to their end.
  getCategory& RunTrending() {
    auto& trending = scene().Add<getCategory>(settings);
    trending.isTrending = true;
    trending.url = settings.categoriesUrl;
    trending.mainUrl = settings.catalogueHost;
    for (auto* featured : {&trending.carolContent, &trending.showcase}) {
      Object& object = scene().AddChild("Featured");
      *featured = object.Add<FeaturedCategory>();
      (*featured)->button = object.Add<Button>();
      for (int j = 0; j < 4; ++j) (*featured)->slots.emplace_back(object.AddChild("Slot").Add<RawImage>());
    }
    bool ended = false;
    trending.showcase->loadEnded.Connect([&] { ended = true; });
    EXPECT_TRUE(StepUntil([&] { return ended; }));
    return trending;
  }

  /// Builds a strip, and waits until all its items have loaded or failed.
  std::vector<PackSub*> LoadStrip(const std::string& subJson, std::size_t count) {
    globals().Set(global::subJson, subJson);
    lutPack& strip = AddPlainStrip(scene(), settings);
    std::size_t ended = 0;
    strip.mPrefab = [&ended, plain = strip.mPrefab](Object& list) -> Object& {
      Object& item = plain(list);
      item.Get<PackSub>()->loadEnded.Connect([&ended] { ++ended; });
      return item;
    };
    EXPECT_TRUE(StepUntil([&] { return ended == count; }));
    return strip.object().GetAllInChildren<PackSub>();
  }

  ScriptedServer server;
  const CatalogueSettings settings = server.settings();
};

TEST_F(Lists, ABadAnswerEndsTheBuildWithNothingLoaded) {
  const std::string good = R"({"data":[{"IsActive":1}]})";
  const ScriptedServer::Reply replies[] = {
      {.status = 403, .body = good},
      {.status = 500, .body = good},
      {.body = good, .cutAfter = 9},
      {.body = "<html>"},
      {.body = R"({"data":7})"},
      {.body = R"({"data":)" + std::string(10'000, '[') + std::string(10'000, ']') + "}"}};
  for (const auto& reply : replies) {
    server.Route("/categories", reply);
    getCategory& list = AddPlainCategoryList(scene(), settings);
    bool ended = false;
    list.listEnded.Connect([&] { ended = true; });
    ASSERT_TRUE(StepUntil([&] { return ended; }));
    EXPECT_FALSE(list.loaded) << reply.body.substr(0, 20);
    EXPECT_EQ(list.object().childCount(), 0);
  }
  EXPECT_THAT(notices, testing::IsEmpty());
}

TEST_F(Lists, OnlyAPictureIsCachedAndADamagedCacheIsRenewed) {
  Serve(R"({"IsActive":1,"Name":"Warm","LinkThumbnail":"/covers/warm.png"})");
  const std::string cache = folders().appData + "/warm.png";
  const auto isJpeg = [&] { return FileExists(cache) && ReadText(cache).starts_with("\xFF\xD8"); };

  server.Route("/covers/warm.png", {.body = "<html>"});
  EXPECT_EQ(BuildList().desName->text, "Warm");
  ASSERT_TRUE(StepUntil([&] { return log.Has("not a picture"); }));
  EXPECT_FALSE(FileExists(cache));

  server.Route("/covers/warm.png", {.body = Png({6, 4})});
  ASSERT_TRUE(WriteFile(cache, AsBytes("damaged")));
  BuildList();
  ASSERT_TRUE(StepUntil(isJpeg));

  const contentJson& cached = BuildList();
  ASSERT_TRUE(StepUntil([&] { return cached.thumb->texture != nullptr; }));
  EXPECT_EQ(server.RequestCount("/covers/warm.png"), 2);

  ASSERT_TRUE(WriteFile(cache, {}));
  EXPECT_FALSE(BuildList().thumb->texture);
  EXPECT_FALSE(FileExists(cache));
}

TEST_F(Lists, ATappedCategoryFillsThePanelAndATappedLookGradesItsPicture) {
  Serve(R"({"IsActive":1,"Name":"Warm","Des":"Soft tones","LinkThumbnail":"/warm.png","ListTemplate":)" +
        TemplatesJson(2, 3) + "}");
  server.Route("/warm.png", {.body = Png({800, 400})});
  Object& page = scene().AddChild("Panel");
  page.SetActive(false);
  const lookUI& grid = AddPlainGrid(page, settings);
  auto& panel = page.Add<CategoryPanel>();
  panel.picture = page.Get<RawImage>();
  panel.original = page.Add<RawImage>();
  panel.title = page.Add<Text>();
  panel.description = page.Add<Text>();
  globals().Set(global::myPhotoPanel, page);

  // The row keeps a small cover, and the panel gets the whole one.
  contentJson& row = BuildList();
  ASSERT_TRUE(StepUntil([&] { return row.thumb->texture && row.thumb->texture->size().width < 400; }));
  row.onClikkkk();
  ASSERT_TRUE(StepUntil([&] { return panel.picture->texture->size() == Size{800, 400}; }));
  EXPECT_EQ(globals().Get(global::subJson), TemplatesJson(2, 3));
  EXPECT_EQ(panel.title->text, "Warm");
  EXPECT_EQ(panel.description->text, "<size=40><color=#3FDAC3>Warm</color></size>\nSoft tones");

  const Object& items = *grid.mContent;
  ASSERT_TRUE(
      StepUntil([&] { return items.childCount() == 2 && items.child(1).Get<Button>()->interactable; }));
  items.child(1).Get<packPreview>()->OnClickPreview();
  EXPECT_EQ(LookOf(*panel.picture), 3);
  EXPECT_EQ(globals().Get(global::mID), 3);
}

TEST_F(Lists, TheCarouselAndTheShowcaseKeepTheirTemplatesUntilTapped) {
  Serve(R"({"ID":"70","IsActive":1,"ListTemplate":)" + TemplatesJson(1, 5) +
        R"(},{"ID":70,"IsActive":0,"NeedBuy":0,"ListTemplate":)" + TemplatesJson(7, 9) + "}");
  server.Route("/looks/8.png", {.status = 500});
  engine().preferences().SetInt(preference::kHotTrend, 70);
  globals().Set(global::subJson, "the user's choice");

  const getCategory& trending = RunTrending();
  EXPECT_THAT(LooksOf(*trending.carolContent), testing::ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(LooksOf(*trending.showcase), testing::ElementsAre(7, 0, 9, 0));
  EXPECT_EQ(trending.showcase->slots[3]->texture->name, "Look-7");
  EXPECT_TRUE(trending.carolContent->button->interactable && trending.showcase->button->interactable);
  EXPECT_EQ(globals().Get(global::subJson), "the user's choice");

  trending.carolContent->Choose();
  EXPECT_EQ(globals().Get(global::subJson), TemplatesJson(1, 5));
  trending.showcase->Choose();
  EXPECT_EQ(globals().Get(global::subJson), TemplatesJson(7, 9));
}

TEST_F(Lists, WithNothingToFeatureBothEndAndStayDisabled) {
  for (const std::string& data :
       {std::string(), R"({"ID":5,"IsActive":1,"ListTemplate":)" + TemplatesJson(1, 4) + "}"}) {
    Serve(data);
    const getCategory& trending = RunTrending();
    EXPECT_TRUE(trending.loaded);
    EXPECT_FALSE(trending.carolContent->button->interactable || trending.showcase->button->interactable);
  }
}

TEST_F(Lists, AnItemCanBeTappedOnlyWithARealLook) {
  std::string gigapixel = "P6 32000 32000 255\n" + std::string(64, 'x');
  server.Route("/thumbs/Look-1.png", {.body = gigapixel});
  server.Route("/looks/2.png", {.body = Png({5, 2})});
  server.Route("/looks/3.png", {.body = gigapixel});
  server.Route("/looks/4.png", {.body = Png({4, 2}), .cutAfter = 20});
  std::vector<bool> usable;
  for (const PackSub* item : LoadStrip(TemplatesJson(1, 5), 5)) {
    usable.push_back(item->object().Get<Button>()->interactable);
  }
  EXPECT_THAT(usable, testing::ElementsAre(testing::_, true, false, false, false, true));
}

TEST_F(Lists, OnlyTheOwnLookIsReadFromTheDisk) {
  const std::string own = OwnLookPath(folders()), other = folders().appData + "/other.png";
  for (const auto& path : {own, other}) ASSERT_TRUE(WriteFile(path, AsBytes(Png({4, 2}, 100))));
  server.Route("/looks/mlut.jpg", {.body = Png({4, 2}, 200)});
  const auto items = LoadStrip(
      fmt::format(R"([{{"LinkJsonUrl":"{}"}},{{"LinkJsonUrl":"/looks/mlut.jpg"}},{{"LinkJsonUrl":"{}"}}])",
                  own, other),
      3);
  EXPECT_EQ(items[1]->myTex->bitmap()->at(0, 0).r, 100);
  EXPECT_EQ(items[2]->myTex->bitmap()->at(0, 0).r, 200);
  EXPECT_FALSE(items[3]->myTex);
  EXPECT_EQ(server.RequestCount(own), 0);
}

TEST_F(Lists, ASecondTapInARowOpensTheStrengthControl) {
  const auto& render = scene().AddChild("Render").Add<RawImage>(nullptr, MakeLutMaterial());
  const auto& thumbnail = scene().AddChild("Thumbnail").Add<RawImage>();
  Object& strength = scene().AddChild("Strength").Add<Graph>().object();
  strength.SetActive(false);
  globals().Set(global::mRender, render.object());
  globals().Set(global::preObj, thumbnail.object());
  globals().Set(global::sldFX, strength);
  const auto items = LoadStrip(TemplatesJson(1, 2), 2);
  items[0]->isBlank = true;

  items[1]->Apply();
  for (const int tapped : {1, 2, 1}) {
    items[tapped]->onCliiiiiikk();
    EXPECT_EQ(LookOf(render), tapped);
    EXPECT_FALSE(strength.activeSelf());
  }
  items[0]->onCliiiiiikk();
  EXPECT_EQ(LookOf(render), 0);
  EXPECT_EQ(thumbnail.texture->name, "Look-1");
  items[1]->onCliiiiiikk();
  EXPECT_TRUE(strength.activeSelf());
}

TEST_F(Lists, ASceneCanBeLeftWhileItsDownloadsStall) {
  Serve(R"({"IsActive":1,"LinkThumbnail":"/covers/slow.png"})");
  server.Route("/covers/slow.png", {.body = Png({6, 4}), .stallAfter = 10});
  BuildList();
  ASSERT_TRUE(StepUntil([&] { return server.RequestCount("/covers/slow.png") == 1; }));
  scene().DestroyChildren();
  server.Release();
  EXPECT_TRUE(LoadStrip(TemplatesJson(1, 1), 1)[1]->myTex);
  EXPECT_FALSE(FileExists(folders().appData + "/slow.png"));
}

}  // namespace
}  // namespace velmix
