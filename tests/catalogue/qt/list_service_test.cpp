/*
 * Runs a state graph with one list-fetching action in it, and checks the three outputs that the
 * action leaves behind. AddAction builds a graph that goes from "Fetch" to "Done" and sets the
 * outputs to "old", so that a test can tell an output that was written from one that was left
 * alone. One test hands the JSON over directly, and the others go through the scripted server.
 */
#include "catalogue/tools/list_service_action.h"
#include "engine/base/strings.h"
#include "tests/support/qt/qt_engine_test.h"
#include "tests/support/scripted_server.h"

namespace velmix {
namespace {

using Texts = std::vector<std::string>;

class ListService : public QtEngineTest {
 protected:
  /// Its outputs start as "old". `path` has "/" between its keys.
  getServiceJustList& AddAction(std::string urlVal, std::string_view path) {
    graph = scene().Add<Graph>();
    auto& action = graph->AddState("Fetch").Then("Done").Add<getServiceJustList>(settings);
    graph->AddState("Done");
    action.urlVal = std::move(urlVal);
    const std::array keys{action.textParse, action.textParse1, action.textParse2, action.textParse3,
                          action.textParse4};
    // The five keys take the parts of `path` in order, and those beyond its end stay as they are.
    // A sixth part would make at() throw.
    for (std::size_t i = 0; const auto key : Split(path, '/')) *keys.at(i++) = key;
    *action.result = *action.resultString = "old";
    *action.resultArray = {"old"};
    return action;
  }
  bool Finishes() {
    return StepUntil([this] { return graph->state() == "Done"; });
  }

  ScriptedServer server;
  const CatalogueSettings settings = server.settings();
  Handle<Graph> graph;
};

TEST_F(ListService, WalksAPathOfKeysAndWritesWhatItFinds) {
  struct Case {
    std::string path, result;
    Texts resultArray;
    std::string resultString;
  };
  const std::string text = R"({"data": [1, "x"], "a": {"z": "café", "b": {"c": {"d": {"e": 5}}}}})";
  // An empty key ends the walk: "a/b/c//e" gives what is at "c", and the "e" goes unused. A
  // missing key gives "null" and an empty array, but a key into an array or a string, as in
  // "data/0" and "a/z/more", leaves all three outputs alone.
  const Case cases[] = {{"data", "old", {"1", R"("x")"}, R"([1,"x"])"},
                        {"a/z", "CAFÉ", {"old"}, R"("café")"},
                        {"a/b/c/d/e", "old", {}, "5"},
                        {"a/b/c//e", "old", {R"({"e":5})"}, R"({"d":{"e":5}})"},
                        {"missing/more", "old", {}, "null"},
                        {"data/0", "old", {"old"}, "old"},
                        {"a/z/more", "old", {"old"}, "old"}};
  for (const Case& given : cases) {
    SCOPED_TRACE(given.path);
    auto& action = AddAction(text, given.path);
    action.justJson = action.isUpper = true;
    // With justJson the text in urlVal is itself the answer, so a single step must be enough.
    Step();
    EXPECT_EQ(graph->state(), "Done");
    EXPECT_EQ(*action.result, given.result);
    EXPECT_EQ(*action.resultArray, given.resultArray);
    EXPECT_EQ(*action.resultString, given.resultString);
  }
}

TEST_F(ListService, FetchesWithTheVariantThatItIsSetTo) {
  server.Route("/rooms/42", {.body = R"({"name":"Blue"})"});
  for (const bool otherService : {false, true}) {
    auto& action = AddAction(server.url("/rooms/"), "name");
    action.codeRoom = "42";
    action.otherService = otherService;
    ASSERT_TRUE(Finishes());
    EXPECT_EQ(*action.result, "Blue");
    EXPECT_EQ(server.requests().back().header("timezone"), otherService ? "DD03YYYY" : "14032026");
    EXPECT_EQ(server.requests().back().header("os").has_value(), otherService);
  }
}

TEST_F(ListService, FinishesAfterEveryFailureWithItsOutputsAsTheyWere) {
  // The body would give "Blue" if it were read, so the status alone has to rule it out.
  server.Route("/refused", {.status = 403, .body = R"({"name":"Blue"})"});
  server.Route("/page", {.body = "<html>"});
  for (const std::string& url : {std::string(), server.url("/refused"), server.url("/page")}) {
    const auto& action = AddAction(url, "name");
    ASSERT_TRUE(Finishes()) << url;
    EXPECT_EQ(*action.resultString, "old");
  }
}

}  // namespace
}  // namespace velmix
