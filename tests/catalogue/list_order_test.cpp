/*
 * Pins the order in which the category list, the template grid and the look strip place their
 * items and ad slots. Each helper feeds its list from a file or from subJson, steps the engine for
 * the build and returns the labels as one line, in which a bar stands for a slot. Launch comes
 * before the lists when slots are wanted, since without it there is no ad manager.
 */
#include "tests/ads/advertising_test.h"
#include "tests/catalogue/plain_items.h"

namespace velmix {
namespace {

/// The lists come from a file, and no picture is needed to see where items and slots fall.
class ListOrder : public Advertising {
 protected:
  std::string Categories(const std::string& data) {
    settings.categoriesUrl = "file://" + temp.Write("list.json", R"({"data":[)" + data + "]}");
    const getCategory& list = AddPlainCategoryList(scene(), settings);
    EXPECT_TRUE(StepUntil([&] { return list.loaded; }));
    return LabelsIn(list.object());
  }
  std::string NumberedCategories(int count) {
    std::string data;
    for (int i = 1; i <= count; ++i)
      data += fmt::format(R"({}{{"IsActive":1,"Name":{}}})", i > 1 ? "," : "", i);
    return Categories(data);
  }
  std::string Grid(int templates) {
    globals().Set(global::subJson, TemplatesJson(1, templates));
    const lookUI& grid = AddPlainGrid(scene().AddChild("Panel"), settings);
    Step(10);
    return LabelsIn(*grid.mContent);
  }
  std::string Strip(const std::string& subJson) {
    globals().Set(global::subJson, subJson);
    lutPack& strip = AddPlainStrip(scene(), settings);
    EXPECT_TRUE(StepUntil([&] {
      strip.reMatch();  // which must never begin a second build
      return strip.mLoaded;
    }));
    return LabelsIn(strip.object());
  }

  CatalogueSettings settings;
};

TEST_F(ListOrder, EachListHasItsSlotsWhileThereIsAnAdManager) {
  Launch();
  EXPECT_EQ(NumberedCategories(7), "1 2 3 4 5 6 7");
  // The first slot follows one item more than the later gaps hold: here after 8 and then every 7,
  // in the grid after 5 and then every 4, in the strip after 4 templates and then every 3.
  EXPECT_EQ(NumberedCategories(15), "1 2 3 4 5 6 7 8 | 9 10 11 12 13 14 15 |");
  EXPECT_EQ(Grid(10), "1 2 3 4 5 | 6 7 8 9 | 10");
  EXPECT_EQ(Strip(TemplatesJson(1, 7)), "None 1 2 3 4 | 5 6 7 |");
}

TEST_F(ListOrder, NoListHasSlotsWithoutOne) {
  EXPECT_EQ(NumberedCategories(9), "1 2 3 4 5 6 7 8 9");
  EXPECT_EQ(Grid(6), "1 2 3 4 5 6");
  EXPECT_EQ(Strip(TemplatesJson(1, 5)), "None 1 2 3 4 5");
}

TEST_F(ListOrder, ActiveCategoriesArePlacedBySortOneAtATime) {
  const auto category = [](const char* name, const char* active, const char* sort) {
    return fmt::format(R"({{"Name":"{}","IsActive":{},"Sort":{}}})", name, active, sort);
  };
  const std::string a = category("a", "1", "1"), b = category("b", "1.0", "2"),
                    c = category("c", "\"1\"", "3");
  // These orders fit a move of each new item to the index "entries minus Sort", held within the
  // items already there. For a, b, c the indexes are 2, 1 and 0: a stands alone, b comes after it
  // and c goes to the front. The inactive entry in the third list still counts, so c gets 4 - 3 =
  // 1.
  EXPECT_EQ(Categories(c + "," + b + "," + a), "c b a");
  EXPECT_EQ(Categories(a + "," + b + "," + c), "c a b");
  EXPECT_EQ(Categories(a + "," + category("off", "true", "9") + "," + b + "," + c), "a c b");
  EXPECT_EQ(
      Categories(a + "," + category("low", "1", "-2147483648") + "," + category("high", "1", "2147483647")),
      "high a low");
}

TEST_F(ListOrder, TheStripOffersTheRewardedLookAloneWhereverItStands) {
  Launch();
  globals().Set(global::RewardSelect, true);
  globals().Set(global::mID, 6);
  EXPECT_EQ(Strip(TemplatesJson(1, 7)), "None 6");
}

TEST_F(ListOrder, TheStripHasItsBlankItemWhateverSubJsonHolds) {
  for (const char* text : {"", "[]", "[{", "7"}) EXPECT_EQ(Strip(text), "None") << text;
}

TEST_F(ListOrder, AGridThatIsShownAgainInMidBuildHoldsEachTemplateOnce) {
  Launch();
  globals().Set(global::subJson, TemplatesJson(1, 10));
  const lookUI& grid = AddPlainGrid(scene().AddChild("Panel"), settings);
  Step(2);
  // Makes sure that the build is only half done, as showing the grid again would otherwise test
  // nothing.
  ASSERT_EQ(LabelsIn(*grid.mContent), "1 2 3 4 5 |");
  grid.object().SetActive(false);
  grid.object().SetActive(true);
  Step(10);
  EXPECT_EQ(LabelsIn(*grid.mContent), "1 2 3 4 5 | 6 7 8 9 | 10");
}

}  // namespace
}  // namespace velmix
