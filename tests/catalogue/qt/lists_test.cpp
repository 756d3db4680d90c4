/*
 * Tests the catalogue's lists against a scripted server: the category list with its covers, the
 * strip of looks, the carousel, the showcase and the panel. The pictures that Png and FlatPng make
 * have one flat colour, so the red of a single pixel tells which of them has arrived. The fixture
 * puts a recording codec before the app's own, and tests compare what it noted with the log, the
 * cache folder and the server's request counts. Loading goes on while StepUntil runs the engine,
 * so a test first sets routes, settings and globals, then builds, then waits.
 */
#include <zlib.h>

#include <array>
#include <filesystem>
#include <mutex>
#include <numeric>
#include <ranges>

#include "catalogue/categories/category_panel.h"
#include "catalogue/categories/cover_cache.h"
#include "catalogue/formats/links.h"
#include "catalogue/looks/downloads.h"
#include "common/cached_files.h"
#include "common/globals.h"
#include "common/preference_keys.h"
#include "engine/color/lut_strip.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_list.h"
#include "tests/catalogue/plain_items.h"
#include "tests/support/qt/qt_engine_test.h"
#include "tests/support/scripted_server.h"

namespace velmix {
namespace {

/// A PNG of one colour, made row by row, so that a huge one takes no memory. 11000 pixels square make 350 KB.
std::string FlatPng(Size size, std::uint8_t red = 0) {
  std::string png = "\x89PNG\r\n\x1A\n";
  // PNG stores its integers with the highest byte first: 11000 is written as 00 00 2A F8.
  const auto add32 = [&png](std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>(value >> shift);
  };
  // A chunk's length counts its data without the four letters of the type, while its checksum
  // covers both. "IEND" alone therefore gets the length 0.
  const auto addChunk = [&](const std::string& typeAndData) {
    add32(typeAndData.size() - 4);
    png += typeAndData;
    add32(crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()), typeAndData.size()));
  };
  std::string header = "IHDR";
  for (const int side : {size.width, size.height}) {
    for (int shift = 24; shift >= 0; shift -= 8) header += static_cast<char>(side >> shift);
  }
  addChunk(header + std::string{8, 2, 0, 0, 0});  // 8 bits, RGB

  // The filter byte stays 0, which means that the row's bytes are stored unfiltered. The colours
  // start at index 1, so a row of 11000 pixels has 33001 bytes.
  std::string row(1 + 3 * static_cast<std::size_t>(size.width), '\0');  // each row begins with its filter
  for (std::size_t x = 1; x < row.size(); x += 3) row[x] = static_cast<char>(red);
  std::string data = "IDAT";
  z_stream stream{};
  deflateInit(&stream, Z_DEFAULT_COMPRESSION);
  // A full buffer means that deflate may hold more output, so the loop goes on until a call leaves
  // room. After Z_FINISH, that is also the point where the stream is complete.
  const auto compress = [&](int flush) {
    std::array<char, 1 << 16> out;
    do {
      stream.next_out = reinterpret_cast<Bytef*>(out.data());
      stream.avail_out = out.size();
      deflate(&stream, flush);
      data.append(out.data(), out.size() - stream.avail_out);
    } while (stream.avail_out == 0);
  };
  // The same row is fed in once for each line of the picture. deflate moves next_in and counts
  // avail_in down, so both are set again every time. One stream runs through all the rows, because
  // a PNG's image data is a single zlib stream.
  for (int y = 0; y < size.height; ++y) {
    stream.next_in = reinterpret_cast<Bytef*>(row.data());
    stream.avail_in = row.size();
    compress(Z_NO_FLUSH);
  }
  compress(Z_FINISH);
  deflateEnd(&stream);
  addChunk(data);
  addChunk("IEND");
  return png;
}

/// 11000 pixels square: it would take 484 MB decoded.
const std::string& HugePng() {
  // Built on the first call and then shared, since compressing 121 million pixels takes a while.
  // The reference stays valid until the program ends.
  static const std::string png = FlatPng({11000, 11000});
  return png;
}

/// The app's codec, noting the size of every picture that it is asked to decode, as the header gives it.
class DecodingRecord final : public ImageCodec {
 public:
  explicit DecodingRecord(const ImageCodec& codec) : codec_(codec) {}

  Result<Bitmap> Decode(ByteView file, int maxSide = 0, std::stop_token stop = {}) const override {
    // The size is noted before the decoding, whether or not that succeeds. A file whose header
    // can't be read leaves no entry.
    if (const auto size = codec_.ReadSize(file)) {
      // The lock guards the list when pictures are decoded on other threads while a test reads it.
      // It ends before the decoding starts, so that one picture doesn't wait for another.
      const std::scoped_lock lock(mutex_);
      sizes_.push_back(fmt::format("{}x{}", size->width, size->height));
    }
    return codec_.Decode(file, maxSide, std::move(stop));
  }
  // Reading a size is not recorded. A picture that is refused on the strength of its header thus
  // stays out of sizes(), which is how the tests show that it was never decoded.
  Result<Size> ReadSize(ByteView file) const override { return codec_.ReadSize(file); }
  Result<Bytes> EncodePng(const Bitmap& picture) const override { return codec_.EncodePng(picture); }
  Result<Bytes> EncodeJpeg(const Bitmap& picture, int quality = kDefaultJpegQuality) const override {
    return codec_.EncodeJpeg(picture, quality);
  }

  /// As "WIDTHxHEIGHT".
  std::vector<std::string> sizes() const {
    const std::scoped_lock lock(mutex_);
    return sizes_;
  }

 private:
  const ImageCodec& codec_;
  mutable std::mutex mutex_;
  mutable std::vector<std::string> sizes_;
};

/// A server with the templates 1 to 9. Look N is a strip whose every pixel has the red N.
class Lists : public QtEngineTest {
 protected:
  Lists() {
    // The codec is replaced before a test builds anything, so that no decoding goes unrecorded.
    // The fixture owns the recorder.
    host.imageCodec = &decoding;
    for (std::uint8_t id = 1; id <= 9; ++id) {
      // Looks are 4 by 2 and thumbnails 6 by 4, so the sizes in the record tell the two apart. A
      // look strip for N points is N*N wide and N high, which makes 4 by 2 the strip for 2 points.
      server.Route(fmt::format("/looks/{}.png", id), {.body = Png({4, 2}, id)});
      server.Route(fmt::format("/thumbs/Look-{}.png", id), {.body = Png({6, 4})});
    }
  }

  std::string Png(Size size, std::uint8_t red = 0) const {
    return std::string(AsText(*codec.EncodePng(Bitmap(size, {.r = red}))));
  }
  // `data` is the inside of the array, with commas between the categories but no brackets. An
  // empty string serves an empty list.
  void Serve(const std::string& data) { server.Route("/categories", {.body = R"({"data":[)" + data + "]}"}); }
  /// 0 for none.
  static int LookOf(const RawImage& image) {
    // An image may have no material, or a material without a strip; both count as no look. No
    // template has the ID 0, so 0 can't be mistaken for one.
    const TexturePtr strip = image.material ? image.material->GetTexture(lut_shader::kLutTex) : nullptr;
    return strip ? strip->bitmap()->at(0, 0).r : 0;
  }
  static std::vector<int> LooksOf(const FeaturedCategory& featured) {
    std::vector<int> looks;
    for (const auto& slot : featured.slots) looks.push_back(LookOf(*slot));
    return looks;
  }

  /// A category list in a view a quarter of a screen high, whose rows are a tenth of it.
  std::pair<ScrollList&, getCategory&> AddScrollingList() {
    auto& list = scene().AddChild("List", Placement::Height(100)).Add<ScrollList>(Axis::kVertical);
    list.content = list.object().AddChild("Content");
    list.content->Add<Stack>(Axis::kVertical);
    scene().Add<Stack>(Axis::kVertical);
    getCategory& categories = AddPlainCategoryList(*list.content, settings);
    categories.object().Add<Stack>(Axis::kVertical);
    // The capture copies the plain prefab before the assignment replaces it. A lambda that read
    // categories.mPrefab when called would call itself without end.
    categories.mPrefab = [plain = categories.mPrefab](Object& content) -> Object& {
      Object& row = plain(content);
      row.placement = Placement::Height(10);
      return row;
    };
    return {list, categories};
  }

  /// The category panel, in the global `myPhotoPanel`, with a grid.
  std::pair<CategoryPanel&, const lookUI&> AddPanel() {
    Object& page = scene().AddChild("Panel");
    page.SetActive(false);
    const lookUI& grid = AddPlainGrid(page, settings);
    auto& panel = page.Add<CategoryPanel>();
    // Taken before the next line adds a second RawImage to the same page, so that `picture` is the
    // image that the page already has.
    panel.picture = page.Get<RawImage>();
    panel.original = page.Add<RawImage>();
    panel.title = page.Add<Text>();
    panel.description = page.Add<Text>();
    globals().Set(global::myPhotoPanel, page);
    return {panel, grid};
  }

  /// Builds the list anew, and gives its first item.
  contentJson& BuildList() {
    const getCategory& list = AddPlainCategoryList(scene(), settings);
    // `loaded` says that the rows exist, not that their covers have come, so callers wait for the
    // cover themselves. child(0) needs at least one row in the served data. A list from an earlier
    // call stays in the scene.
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
      // Four slots each: a category with five templates has one too many for them, and one with
      // three leaves a slot over.
      for (int j = 0; j < 4; ++j) (*featured)->slots.emplace_back(object.AddChild("Slot").Add<RawImage>());
    }
    bool ended = false;
    trending.showcase->loadEnded.Connect([&] { ended = true; });
    // The showcase comes after the carousel, so its end is the end of both. The signal has to come
    // even when there is nothing to feature, or this wait fails.
    EXPECT_TRUE(StepUntil([&] { return ended; }));
    return trending;
  }

  /// Builds a strip, and waits until all its items have loaded or failed.
  std::vector<PackSub*> LoadStrip(const std::string& subJson, std::size_t count) {
    // The strip takes its templates from this global, so it is set before the strip is made.
    globals().Set(global::subJson, subJson);
    lutPack& strip = AddPlainStrip(scene(), settings);
    std::size_t ended = 0;
    // The counter is connected as each item is made, so that an item which ends early is counted
    // too.
    strip.mPrefab = [&ended, plain = strip.mPrefab](Object& list) -> Object& {
      Object& item = plain(list);
      item.Get<PackSub>()->loadEnded.Connect([&ended] { ++ended; });
      return item;
    };
    EXPECT_TRUE(StepUntil([&] { return ended == count; }));
    // The strip has one item more than it has templates: item 0 comes before them, and item N
    // belongs to template N. Tests that start at template 1 can therefore use a template's ID as
    // its index.
    return strip.object().GetAllInChildren<PackSub>();
  }

  ScriptedServer server;
  // Not const, since a test may point the lists at another host by assigning that host's settings.
  CatalogueSettings settings = server.settings();
  DecodingRecord decoding{codec};
};

TEST_F(Lists, ABadAnswerEndsTheBuildWithNothingLoaded) {
  const std::string good = R"({"data":[{"IsActive":1}]})";
  // The first two carry a body that would load if the status were ignored. The last is well-formed
  // JSON nested 10,000 deep, which a parser that recurses without a limit could not survive.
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
    // The wait is for listEnded because `loaded` stays false after a failure, so that waiting for
    // it would tell nothing.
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
  // FF D8 is how a JPEG begins. The server sends a PNG, so these bytes show that the cache holds a
  // cover encoded anew, even though the file's name ends in ".png".
  const auto isJpeg = [&] { return FileExists(cache) && ReadText(cache).starts_with("\xFF\xD8"); };

  server.Route("/covers/warm.png", {.body = "<html>"});
  EXPECT_EQ(BuildList().desName->text, "Warm");
  ASSERT_TRUE(StepUntil([&] { return log.Has("not a picture"); }));
  EXPECT_FALSE(FileExists(cache));

  server.Route("/covers/warm.png", {.body = Png({6, 4})});
  // The damaged file is written with the right kind and address, so that nothing but its content
  // can make the list fetch the cover again.
  ASSERT_TRUE(WriteCachedFile(cache, CacheKind::kCover, server.url("/covers/warm.png"), AsBytes("damaged")));
  BuildList();
  ASSERT_TRUE(StepUntil(isJpeg));

  const contentJson& cached = BuildList();
  ASSERT_TRUE(StepUntil([&] { return cached.thumb->texture != nullptr; }));
  // One request got the HTML page and one got the picture. The third build added none, as it read
  // the cache.
  EXPECT_EQ(server.RequestCount("/covers/warm.png"), 2);

  // An empty file must go as well. Nothing is awaited after the build, so the check comes before a
  // fetched cover has been put in its place.
  ASSERT_TRUE(WriteFile(cache, {}));
  EXPECT_FALSE(BuildList().thumb->texture);
  EXPECT_FALSE(FileExists(cache));
}

TEST_F(Lists, ATappedCategoryFillsThePanelAndATappedLookGradesItsPicture) {
  Serve(R"({"IsActive":1,"Name":"Warm","Des":"Soft tones","LinkThumbnail":"/warm.png","ListTemplate":)" +
        TemplatesJson(2, 3) + "}");
  server.Route("/warm.png", {.body = Png({800, 400})});
  auto [panel, grid] = AddPanel();

  // The row keeps a small cover, and the panel gets the whole one.
  contentJson& row = BuildList();
  // The served cover is 800 wide, so a width below 400 shows that the row has a reduced copy.
  ASSERT_TRUE(StepUntil([&] { return row.thumb->texture && row.thumb->texture->size().width < 400; }));
  row.onClikkkk();
  ASSERT_TRUE(StepUntil([&] { return panel.picture->texture->size() == Size{800, 400}; }));
  EXPECT_EQ(globals().Get(global::subJson), TemplatesJson(2, 3));
  EXPECT_EQ(panel.title->text, "Warm");
  EXPECT_EQ(panel.description->text, "<size=40><color=#3FDAC3>Warm</color></size>\nSoft tones");

  const Object& items = *grid.mContent;
  // A grid item can be tapped once its look has loaded, so the wait is for the button and not just
  // for the two items. child(1) is the second template, which has the ID 3.
  ASSERT_TRUE(
      StepUntil([&] { return items.childCount() == 2 && items.child(1).Get<Button>()->interactable; }));
  items.child(1).Get<packPreview>()->OnClickPreview();
  EXPECT_EQ(LookOf(*panel.picture), 3);
  EXPECT_EQ(globals().Get(global::mID), 3);
}

TEST_F(Lists, CoversOfOneNameFromTwoAddressesEachShowTheirOwnInTheRowAndThePanel) {
  // Categories in folders of their own, each with a "cover.jpg", and one of them twice; names without an
  // extension; a cover whose name no other address has.
  const std::vector<std::string> links{"/x1/cover.jpg", "/x2/cover.jpg", "/x3/deep/cover.jpg",
                                       "/x1/cover.jpg", "/a/warm",       "/b/warm",
                                       "/solo.png",     "/cover.jpg"};
  std::map<std::string, int> redOf;
  std::string data;
  for (const std::string& link : links) {
    if (!redOf.contains(link)) {
      // The right side is evaluated before redOf[link] inserts its entry, so the first link gets
      // 20, the next 50, and the seventh and last 200. Steps of 30 stay well apart under the
      // tolerance of 8 that the lossy JPEG needs.
      redOf[link] = 20 + 30 * static_cast<int>(redOf.size());
      server.Route(link, {.body = Png({800, 400}, static_cast<std::uint8_t>(redOf[link]))});
    }
    data += fmt::format(R"({}{{"IsActive":1,"Name":"{}","LinkThumbnail":"{}"}})", data.empty() ? "" : ",",
                        link, link);
  }
  Serve(data);
  CategoryPanel& panel = AddPanel().first;
  const auto redIn = [](const RawImage& image) { return int{image.texture->bitmap()->at(0, 0).r}; };

  // The first build fetches the covers, and the second reads them from the cache.
  std::map<std::string, int> fetches;
  for (int build = 0; build < 2; ++build) {
    SCOPED_TRACE(build);
    const getCategory& list = AddPlainCategoryList(scene(), settings);
    ASSERT_TRUE(StepUntil([&] {
      return list.loaded &&
             std::ranges::all_of(list.object().GetAllInChildren<contentJson>(),
                                 [](const contentJson* row) { return row->thumb->texture != nullptr; });
    }));
    for (contentJson* row : list.object().GetAllInChildren<contentJson>()) {
      // Each category is named after its link, so a row itself tells which colour it should show,
      // in whatever order the rows stand.
      const std::string& link = row->desName->text;
      SCOPED_TRACE(link);
      EXPECT_NEAR(redIn(*row->thumb), redOf[link], 8);
      row->onClikkkk();
      ASSERT_TRUE(StepUntil([&] { return panel.picture->texture->size() == Size{800, 400}; }));
      EXPECT_NEAR(redIn(*panel.picture), redOf[link], 8);
      EXPECT_NEAR(redIn(*panel.original), redOf[link], 8);
    }
    // The first build just notes how often each address was asked for, without prescribing a
    // number, since one link is used by two rows. The second build must add nothing to it.
    for (const auto& [link, red] : redOf) {
      if (build == 0) fetches[link] = server.RequestCount(link);
      EXPECT_EQ(server.RequestCount(link), fetches[link]) << link << " is fetched again";
    }
  }
}

TEST_F(Lists, TheCarouselAndTheShowcaseKeepTheirTemplatesUntilTapped) {
  // The ID comes once as text and once as a number, while the preference is an integer. Both forms
  // have to be read, and the second category is featured although it is inactive.
  Serve(R"({"ID":"70","IsActive":1,"ListTemplate":)" + TemplatesJson(1, 5) +
        R"(},{"ID":70,"IsActive":0,"NeedBuy":0,"ListTemplate":)" + TemplatesJson(7, 9) + "}");
  server.Route("/looks/8.png", {.status = 500});
  engine().preferences().SetInt(preference::kHotTrend, 70);
  globals().Set(global::subJson, "the user's choice");

  const getCategory& trending = RunTrending();
  EXPECT_THAT(LooksOf(*trending.carolContent), testing::ElementsAre(1, 2, 3, 4));
  // Template 8 fails, so its slot has no look but the one after it still gets template 9. Three
  // templates leave the fourth slot without a look, though it does show the thumbnail of template
  // 7.
  EXPECT_THAT(LooksOf(*trending.showcase), testing::ElementsAre(7, 0, 9, 0));
  EXPECT_EQ(trending.showcase->slots[3]->texture->name, "Look-7");
  EXPECT_TRUE(trending.carolContent->button->interactable && trending.showcase->button->interactable);
  // Loading must not touch the user's choice. The global changes when Choose is called, and then
  // holds the templates of the one that was tapped.
  EXPECT_EQ(globals().Get(global::subJson), "the user's choice");

  trending.carolContent->Choose();
  EXPECT_EQ(globals().Get(global::subJson), TemplatesJson(1, 5));
  trending.showcase->Choose();
  EXPECT_EQ(globals().Get(global::subJson), TemplatesJson(7, 9));
}

TEST_F(Lists, WithNothingToFeatureBothEndAndStayDisabled) {
  // The first answer has no category at all, and the second has one that neither place features.
  // In both cases the list itself counts as loaded.
  for (const std::string& data :
       {std::string(), R"({"ID":5,"IsActive":1,"ListTemplate":)" + TemplatesJson(1, 4) + "}"}) {
    Serve(data);
    const getCategory& trending = RunTrending();
    EXPECT_TRUE(trending.loaded);
    EXPECT_FALSE(trending.carolContent->button->interactable || trending.showcase->button->interactable);
  }
}

TEST_F(Lists, AnItemCanBeTappedOnlyWithARealLook) {
  // A header that promises 32000 by 32000 pixels, about 3 GB of colours, with 64 bytes behind it.
  // A reader that trusted it would reserve all that memory.
  std::string gigapixel = "P6 32000 32000 255\n" + std::string(64, 'x');
  server.Route("/thumbs/Look-1.png", {.body = gigapixel});
  server.Route("/looks/2.png", {.body = Png({5, 2})});
  server.Route("/looks/3.png", {.body = gigapixel});
  server.Route("/looks/4.png", {.body = Png({4, 2}), .cutAfter = 20});
  std::vector<bool> usable;
  for (const PackSub* item : LoadStrip(TemplatesJson(1, 5), 5)) {
    usable.push_back(item->object().Get<Button>()->interactable);
  }
  // Item 1 works without its thumbnail. Item 2 has the wrong shape, as 5 is not 2 times 2, item 3
  // the oversized header, and item 4 a file that was cut off. Item 5 shows that the failures
  // before it do no harm.
  EXPECT_THAT(usable, testing::ElementsAre(testing::_, true, false, false, false, true));
}

TEST_F(Lists, OnlyAStripIsDecodedAsALookAndTheOtherItemsGoOn) {
  const std::string& huge = HugePng();
  server.Route("/looks/2.png", {.body = huge});
  // This has the right shape for a strip but one point too many. The next one, 20736 by 144, is
  // the largest that is accepted, so the two pin the limit from both sides.
  server.Route("/looks/3.png", {.body = FlatPng({145 * 145, 145})});
  server.Route("/looks/4.png", {.body = FlatPng({144 * 144, 144}, 4)});
  server.Route("/looks/5.png", {.body = Png({5, 2})});
  server.Route("/thumbs/Look-6.png", {.body = huge});
  std::vector<bool> usable;
  const auto items = LoadStrip(TemplatesJson(1, 6), 6);
  for (const PackSub* item : items) usable.push_back(item->object().Get<Button>()->interactable);

  EXPECT_THAT(usable, testing::ElementsAre(testing::_, true, false, false, true, false, true));
  EXPECT_FALSE(items[6]->thumbTemp->texture);
  // Read before PutOn is called below, so the record holds what loading alone decoded: five
  // thumbnails, the looks 1 and 6, and the large strip. The refused pictures don't appear.
  EXPECT_THAT(decoding.sizes(),
              testing::UnorderedElementsAre("6x4", "6x4", "6x4", "6x4", "6x4", "4x2", "20736x144", "4x2"));
  // The last pixel of the strip, which shows that it was decoded at its full size. A look that had
  // been scaled down would have no pixel there.
  EXPECT_EQ(items[4]->PutOn()->bitmap()->at(20735, 143).r, 4);
  EXPECT_TRUE(log.Has("/looks/2.png: 11000 by 11000 pixels is not a look"));
  EXPECT_TRUE(log.Has("/looks/3.png: 21025 by 145 pixels is not a look"));
  EXPECT_TRUE(log.Has("/looks/5.png: 5 by 2 pixels is not a look"));
  EXPECT_TRUE(log.Has("/thumbs/Look-6.png: 11000 by 11000 pixels is too large"));
}

TEST_F(Lists, TheCarouselAndTheShowcaseDecodeNoHugePicture) {
  const std::string& huge = HugePng();
  server.Route("/looks/2.png", {.body = huge});
  server.Route("/looks/9.png", {.body = huge});
  server.Route("/thumbs/Look-7.png", {.body = huge});
  Serve(R"({"ID":70,"IsActive":1,"ListTemplate":)" + TemplatesJson(1, 4) +
        R"(},{"ID":71,"IsActive":1,"NeedBuy":1,"ListTemplate":)" + TemplatesJson(7, 9) + "}");
  engine().preferences().SetInt(preference::kHotTrend, 70);

  const getCategory& trending = RunTrending();
  EXPECT_THAT(LooksOf(*trending.carolContent), testing::ElementsAre(1, 0, 3, 4));
  // Slot 1 keeps look 7 although its thumbnail was refused. Look 9 is refused, and there is no
  // fourth template.
  EXPECT_THAT(LooksOf(*trending.showcase), testing::ElementsAre(7, 8, 0, 0));
  EXPECT_FALSE(trending.showcase->slots[0]->texture);
  EXPECT_TRUE(trending.carolContent->button->interactable && trending.showcase->button->interactable);
  // Neither a huge picture nor a 6 by 4 thumbnail is among those decoded.
  EXPECT_THAT(decoding.sizes(), testing::Each(testing::Eq("4x2")));
  for (const char* link : {"/looks/2.png", "/looks/9.png", "/thumbs/Look-7.png"}) EXPECT_TRUE(log.Has(link));
}

TEST_F(Lists, ACoverIsDecodedOnlyAsLargeAsItsPlaceCanShow) {
  Serve(R"({"IsActive":1,"Name":"Huge","LinkThumbnail":"/covers/huge.png"},)"
        R"({"IsActive":1,"Name":"Warm","LinkThumbnail":"/covers/warm.png"},)"
        R"({"IsActive":1,"Name":"Old","LinkThumbnail":"/covers/old.png"})");
  const std::string& huge = HugePng();
  server.Route("/covers/huge.png", {.body = huge});
  server.Route("/covers/warm.png", {.body = Png({2000, 1000})});
  server.Route("/covers/old.png", {.body = Png({6, 4})});
  // As an older version cached it: the cover as it came.
  const std::string oldCache = folders().appData + "/old.png";
  // WriteFile stores the bare picture, without the kind and address that WriteCachedFile is given.
  // The list must do without this file, so the cover is fetched once and the log names the path.
  ASSERT_TRUE(WriteFile(oldCache, AsBytes(huge)));

  const getCategory& list = AddPlainCategoryList(scene(), settings);
  ASSERT_TRUE(StepUntil([&] { return list.loaded; }));
  const auto covers = list.object().GetAllInChildren<contentJson>();
  ASSERT_EQ(covers.size(), 3);
  ASSERT_TRUE(StepUntil([&] { return covers[1]->thumb->texture && covers[2]->thumb->texture; }));
  ASSERT_TRUE(StepUntil([&] { return log.Has("/covers/huge.png: 11000 by 11000 pixels is too large"); }));
  EXPECT_FALSE(covers[0]->thumb->texture);
  EXPECT_EQ(covers[0]->desName->text, "Huge");
  // A cover that was refused leaves nothing in the cache.
  EXPECT_FALSE(FileExists(folders().appData + "/huge.png"));
  EXPECT_EQ(covers[2]->thumb->texture->size(), (Size{6, 4}));
  EXPECT_EQ(server.RequestCount("/covers/old.png"), 1);
  EXPECT_TRUE(log.Has(oldCache));
  // The cached cover is at most the panel's, and the row keeps less.
  EXPECT_EQ(covers[1]->thumb->texture->size(), (Size{320, 160}));
  // The cache keeps the cover at the larger size that the panel needs, while the row's texture is
  // 320 by 160. Both are reduced from 2000 by 1000.
  EXPECT_EQ(codec.ReadSize(*ReadFile(folders().appData + "/warm.png"))->width, kLargestThumbnail);
  EXPECT_THAT(decoding.sizes(), testing::Not(testing::Contains("11000x11000")));
}

TEST_F(Lists, ALongCategoryHoldsOnlyTheLookPutOnDecoded) {
  constexpr int kLooks = 12;  // of 144 points: 12 MB each decoded, and 1 KB as files
  for (int id = 1; id <= kLooks; ++id) {
    server.Route(fmt::format("/looks/{}.png", id), {.body = FlatPng({144 * 144, 144}, id)});
  }
  const auto items = LoadStrip(TemplatesJson(1, kLooks), kLooks);
  // Gives the red of each texture that an item still holds. As look N has the red N, the result
  // lists the templates that are decoded at the moment.
  const auto decoded = [&] {
    std::vector<int> looks;
    for (const PackSub* item : items) {
      if (item->myTex) looks.push_back(item->myTex->bitmap()->at(0, 0).r);
    }
    return looks;
  };
  // After loading, the items hold no decoded strip, and yet each template's item reports a look
  // that can be put on. Item 0 is dropped because it has no template.
  EXPECT_THAT(decoded(), testing::IsEmpty());
  EXPECT_TRUE(std::ranges::all_of(items | std::views::drop(1), &PackSub::hasLook));

  // Going from 3 to 7 must release 3. Putting 7 on twice must give the same strip again and still
  // leave just one decoded.
  for (const int chosen : {3, 7, 7}) {
    EXPECT_EQ(items[chosen]->PutOn()->bitmap()->at(0, 0).r, chosen);
    EXPECT_THAT(decoded(), testing::ElementsAre(chosen));
  }
}

/// 40 categories, whose covers are "/covers/N.png" of 8 by 6 pixels, in a list a quarter of a screen high,
/// whose rows are a tenth of it.
class LongLists : public Lists {
 protected:
  static constexpr int kRows = 40;

  LongLists() {
    std::string data;
    for (int id = 1; id <= kRows; ++id) {
      // Sort falls from 40 to 1 while the IDs rise from 1 to 40. The tests count on cover N being
      // in row N from the top.
      data += fmt::format(R"({}{{"IsActive":1,"Sort":{},"LinkThumbnail":"/covers/{}.png"}})",
                          id == 1 ? "" : ",", kRows + 1 - id, id);
      server.Route(fmt::format("/covers/{}.png", id), {.body = Png({8, 6})});
    }
    Serve(data);
  }

  /// Builds the list.
  void Start() {
    // Building is left to the test and not done in the constructor, so that a test can first
    // change the routes of some covers.
    list.content = list.object().AddChild("Content");
    list.content->Add<Stack>(Axis::kVertical);
    scene().Add<Stack>(Axis::kVertical);
    categories = &AddPlainCategoryList(*list.content, settings);
    categories->object().Add<Stack>(Axis::kVertical);
    categories->mPrefab = [plain = categories->mPrefab](Object& content) -> Object& {
      Object& row = plain(content);
      row.placement = Placement::Height(10);
      return row;
    };
  }
  /// The rows that show their covers, counted from 1, from the top.
  std::vector<int> Covered() const {
    std::vector<int> rows;
    // `categories` is null until Start has run, so Start has to come first.
    const auto all = categories->object().GetAllInChildren<contentJson>();
    for (int row = 1; row <= std::ssize(all); ++row) {
      if (all[row - 1]->thumb->texture) rows.push_back(row);
    }
    return rows;
  }
  static std::vector<int> Rows(int first, int last) {
    std::vector<int> numbers(last - first + 1);
    std::iota(numbers.begin(), numbers.end(), first);
    return numbers;
  }

  ScrollList& list = scene().AddChild("List", Placement::Height(100)).Add<ScrollList>(Axis::kVertical);
  getCategory* categories = nullptr;
};

TEST_F(LongLists, OnlyTheRowsNearTheViewHoldTheirCovers) {
  Start();
  // The view and one view's length beyond it.
  ASSERT_TRUE(StepUntil([&] { return categories->loaded && Covered() == Rows(1, 20); }));
  Step(10);
  EXPECT_EQ(Covered(), Rows(1, 20));

  // Those that are left behind go once they are two lengths away.
  list.JumpTo(list.range());
  // Ten rows fit the view, so at the end it shows 31 to 40 and loads 21 to 30 as well. Rows 11 to
  // 20 are still within two lengths and keep their covers, while 1 to 10 lose theirs. The way back
  // mirrors this and leaves 1 to 30.
  ASSERT_TRUE(StepUntil([&] { return Covered() == Rows(11, 40); }));
  list.JumpTo(0);
  ASSERT_TRUE(StepUntil([&] { return Covered() == Rows(1, 30); }));
  // Row 1 gave up its cover and got it back from the cache, without a second request.
  EXPECT_EQ(server.RequestCount("/covers/1.png"), 1);
}

TEST_F(LongLists, ARowThatHasPassedGivesUpTheCoverThatItHasNotShown) {
  // The first rows' covers are of their own size, and come only once the list has glided past them.
  for (int id = 1; id <= 10; ++id) {
    // The size 9 by 7 marks these ten covers in the decoding record, where the other covers are 8
    // by 6. Their answers stall until the server is released.
    server.Route(fmt::format("/covers/{}.png", id), {.body = Png({9, 7}), .stallAfter = 10});
  }
  Start();
  ASSERT_TRUE(StepUntil([&] { return categories->loaded && server.RequestCount("/covers/1.png") == 1; }));
  list.JumpTo(list.range());
  // The steps let the rows notice that the view has moved on before their covers can arrive.
  // Releasing the server first would leave it open which happens sooner.
  Step(5);
  server.Release();
  ASSERT_TRUE(StepUntil([&] { return Covered() == Rows(11, 40); }));
  EXPECT_THAT(decoding.sizes(), testing::Not(testing::Contains("9x7")));
  // They are fetched anew when they come back.
  list.JumpTo(0);
  ASSERT_TRUE(StepUntil([&] { return Covered() == Rows(1, 30); }));
  // The covers that were given up were not cached either, so coming back costs a second request.
  // The test before this one has a count of 1, because there the cover had been shown and cached.
  EXPECT_EQ(server.RequestCount("/covers/1.png"), 2);
}

TEST_F(Lists, ANewListDropsTheCachedCoversThatItDoesNotName) {
  const auto cache = [&](std::string_view name) { return folders().appData + "/" + std::string(name); };
  for (const char* name : {"old.jpg", "listed.jpg", "kept.png"}) {
    server.Route(fmt::format("/covers/{}", name), {.body = Png({6, 4})});
  }
  const auto serveCovers = [&](std::initializer_list<const char*> names) {
    std::string data;
    for (const char* name : names) {
      data +=
          fmt::format(R"({}{{"IsActive":1,"LinkThumbnail":"/covers/{}"}})", data.empty() ? "" : ",", name);
    }
    Serve(data);
  };
  serveCovers({"old.jpg", "listed.jpg"});
  BuildList();
  ASSERT_TRUE(StepUntil([&] { return FileExists(cache("old.jpg")) && FileExists(cache("listed.jpg")); }));
  // What is not a cover stays, even under a name that a list could give.
  for (const char* other : {"fonts.asset", "notes.jpg"})
    ASSERT_TRUE(WriteFile(cache(other), AsBytes("text")));

  // This list no longer names old.jpg, so its file has to go, while listed.jpg is named in both
  // lists and stays.
  serveCovers({"listed.jpg", "kept.png", "inactive.jpg"});
  BuildList();
  ASSERT_TRUE(StepUntil([&] { return FileExists(cache("kept.png")); }));
  EXPECT_FALSE(FileExists(cache("old.jpg")));
  for (const char* name : {"listed.jpg", "fonts.asset", "notes.jpg"}) EXPECT_TRUE(FileExists(cache(name)));

  // Beyond its budget, the cache keeps the covers that were used last.
  std::filesystem::last_write_time(cache("listed.jpg"),
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  // The budget is exactly the size of kept.png, and both names are listed, so the time of the file
  // alone decides. Set back by an hour, listed.jpg counts as the one used longer ago.
  PruneCoverCache(folders().appData, {"listed.jpg", "kept.png"},
                  std::filesystem::file_size(cache("kept.png")));
  EXPECT_TRUE(FileExists(cache("kept.png")));
  EXPECT_FALSE(FileExists(cache("listed.jpg")));
}

TEST_F(Lists, ACachedCoverServesOnlyTheCatalogueItCameFrom) {
  ScriptedServer other;
  for (auto [at, red] : {std::pair{&server, 40}, {&other, 200}}) {
    at->Route("/categories", {.body = R"({"data":[{"IsActive":1,"LinkThumbnail":"/covers/warm.png"}]})"});
    at->Route("/covers/warm.png", {.body = Png({6, 4}, red)});
  }
  const auto coverRed = [&] {
    const contentJson& item = BuildList();
    // EXPECT and not ASSERT, because ASSERT can't be used in a lambda that returns a value. If no
    // cover comes, the -1 below is too far from either red to pass.
    EXPECT_TRUE(StepUntil([&] { return item.thumb->texture != nullptr; }));
    return item.thumb->texture ? int{item.thumb->texture->bitmap()->at(0, 0).r} : -1;
  };
  // The first list fetches the cover and the second reads it from the cache. Another host, and then the
  // first again, each fetch theirs.
  struct Case {
    ScriptedServer* host;
    int red;
    int requests;
  };
  // Both hosts use the same path, so the address within a catalogue can't tell their covers apart.
  // The last case needs a second request because the other host's list has left the first host's
  // cover out of the cache.
  for (auto [host, red, requests] : {Case{&server, 40, 1}, Case{&server, 40, 1}, Case{&other, 200, 1},
                                     Case{&other, 200, 1}, Case{&server, 40, 2}}) {
    SCOPED_TRACE(host->host());
    settings = host->settings();
    EXPECT_NEAR(coverRed(), red, 8);
    EXPECT_EQ(host->RequestCount("/covers/warm.png"), requests);
  }
}

TEST_F(Lists, TheCoverCacheKeepsWithinItsBudgetWhileCoversAreWritten) {
  // Noise, which a JPEG can't make much smaller than 1 MB at the size that the cache keeps.
  Bitmap noise({kLargestThumbnail, kLargestThumbnail});
  // A fixed start makes the same noise in every run. The colours come from the top bits of the
  // state, as the low bits of such a generator repeat after a short while.
  std::uint32_t state = 7;
  for (Rgba& pixel : noise.pixels()) {
    state = state * 1664525 + 1013904223;
    pixel = {static_cast<std::uint8_t>(state >> 24), static_cast<std::uint8_t>(state >> 16),
             static_cast<std::uint8_t>(state >> 8)};
  }
  const std::string cover(AsText(*codec.EncodeJpeg(noise, 90)));
  constexpr int kRows = 80;
  std::string data;
  for (int id = 1; id <= kRows; ++id) {
    data += fmt::format(R"({}{{"IsActive":1,"Sort":{},"LinkThumbnail":"/covers/{}.jpg"}})",
                        id == 1 ? "" : ",", kRows + 1 - id, id);
    server.Route(fmt::format("/covers/{}.jpg", id), {.body = cover});
  }
  Serve(data);
  auto [list, categories] = AddScrollingList();
  const auto cacheBytes = [&] {
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folders().appData)) {
      std::error_code gone;  // a file written meanwhile may have been renamed
      // The size is asked for with an error code, because the overload without one would throw if
      // the file had gone since it was listed.
      if (const std::uintmax_t size = entry.file_size(gone); !gone && entry.is_regular_file()) bytes += size;
    }
    return bytes;
  };
  ASSERT_TRUE(StepUntil([&] { return categories.loaded; }));
  // A tenth of a screen at a time, to the end: every row comes into view.
  std::uintmax_t most = 0;
  for (int step = 0; step <= 10; ++step) {
    // The list scrolls over 70 of its 80 rows, so a step moves it by 7 rows, less than the 10 in
    // view, and no row is skipped.
    list.JumpTo(list.range() * step / 10);
    const auto rows = categories.object().GetAllInChildren<contentJson>();
    // Picks a row that is in view: step 3 stands 21 rows down and shows rows 22 to 31, and index
    // 24 is row 25. Step 10 would give index 80, so it is held to the last one.
    const contentJson& shown = *rows[std::min<std::size_t>(rows.size() - 1, step * kRows / 10)];
    ASSERT_TRUE(StepUntil([&] { return shown.thumb->texture != nullptr; }));
    most = std::max(most, cacheBytes());
  }
  EXPECT_EQ(server.RequestCount("/covers/80.jpg"), 1);
  EXPECT_LE(most, kCoverCacheBytes);
  // Without this lower bound, the test would also pass if hardly anything were cached and the
  // budget never came into play.
  EXPECT_GT(most, kCoverCacheBytes / 2);
}

TEST_F(Lists, OnlyTheOwnLookIsReadFromTheDisk) {
  const std::string own = OwnLookPath(folders()), other = folders().appData + "/other.png";
  // Both files are good strips with the red 100, so if the second gives no look, it is its place
  // that rules it out and not its content.
  for (const auto& path : {own, other}) ASSERT_TRUE(WriteFile(path, AsBytes(Png({4, 2}, 100))));
  server.Route("/looks/mlut.jpg", {.body = Png({4, 2}, 200)});
  const auto items = LoadStrip(
      fmt::format(R"([{{"LinkJsonUrl":"{}"}},{{"LinkJsonUrl":"/looks/mlut.jpg"}},{{"LinkJsonUrl":"{}"}}])",
                  own, other),
      3);
  // The red 100 comes from the disk and 200 from the server, so the colour tells the source. The
  // own look is held decoded from loading on, while the other is decoded through PutOn.
  EXPECT_EQ(items[1]->myTex->bitmap()->at(0, 0).r, 100);
  EXPECT_EQ(items[2]->PutOn()->bitmap()->at(0, 0).r, 200);
  EXPECT_FALSE(items[3]->hasLook());
  // The own path must not be sent to the server as a link.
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

  // Apply puts the look on without counting as a tap. The first tap on the same item, next in the
  // loop, therefore doesn't open the control.
  items[1]->Apply();
  for (const int tapped : {1, 2, 1}) {
    items[tapped]->onCliiiiiikk();
    EXPECT_EQ(LookOf(render), tapped);
    EXPECT_FALSE(strength.activeSelf());
  }
  // The blank item takes the look off but leaves the thumbnail of the last one. It doesn't break
  // the row either: tapping item 1 again counts as its second tap and opens the control.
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
  // The scene must not go before the request is under way, or there would be no download to
  // outlive it.
  ASSERT_TRUE(StepUntil([&] { return server.RequestCount("/covers/slow.png") == 1; }));
  scene().DestroyChildren();
  // The rest of the answer is let through after its row has been destroyed. The new strip must
  // load as usual, and the late cover must not be cached.
  server.Release();
  EXPECT_TRUE(LoadStrip(TemplatesJson(1, 1), 1)[1]->hasLook());
  EXPECT_FALSE(FileExists(folders().appData + "/slow.png"));
}

}  // namespace
}  // namespace velmix
