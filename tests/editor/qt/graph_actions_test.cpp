/*
 * Runs single graph actions on a live engine and reads their result from the state in which the
 * graph ends. Prepare builds a new graph with one action, the test then fills in the action's
 * fields, and Outcome steps the engine until the graph leaves Acting. The pick tests add a Pictra
 * over a desktop gallery, whose file dialog the fixture answers itself.
 */
#include <cmath>

#include "desktop/gallery/desktop_gallery.h"
#include "desktop/media/libav_opener.h"
#include "editor/actions/object_actions.h"
#include "editor/actions/pick_image.h"
#include "editor/actions/save_audio.h"
#include "editor/actions/save_texture.h"
#include "editor/gallery/pictra.h"
#include "engine/io/files.h"
#include "engine/ui/text.h"
#include "platform/file_dialog.h"
#include "platform/media_scanner.h"
#include "platform/url_opener.h"
#include "tests/support/ffmpeg_tools.h"
#include "tests/support/qt/qt_engine_test.h"

namespace velmix {
namespace {

using testing::ElementsAre;

class GraphActions : public QtEngineTest {
 protected:
  GraphActions() { host.mediaOpener = &media; }

  /// The one action of a new graph on `owner`. Its end, and the events "yes" and "no", lead to states.
  template <typename T, typename... Args>
  T& Prepare(Object& owner, Args&... args) {
    // Each call adds a further graph and moves the handle to it, so Outcome watches only the
    // latest action.
    graph = owner.Add<Graph>();
    Graph::State& acting = graph->AddState("Acting");
    for (const std::string event : {"FINISHED", "FAILED", "yes", "no"}) {
      // State and event share a name, so the name of the state reached tells which event was sent.
      graph->AddState(event);
      acting.On(event, event);
    }
    return acting.Add<T>(args...);
  }
  std::string Outcome() {
    EXPECT_TRUE(StepUntil([&] { return graph->started() && graph->state() != "Acting"; }));
    return std::string(graph->state());
  }

  std::string SaveAudio(AudioClipPtr clip, std::string name) {
    auto& save = Prepare<saveAudio>(scene());
    save.audioClip = std::move(clip);
    save.nameAudio = std::move(name);
    save.done = "yes";
    save.fail = "no";
    return Outcome();
  }

  LibavOpener media;
  Handle<Graph> graph;
};

TEST_F(GraphActions, FontSizeIsTruncatedAndMeansTheLargestUnderBestFit) {
  for (const bool bestFit : {false, true}) {
    Object& object = scene().AddChild("Title");
    auto& text = object.Add<Text>("Title", 16);
    text.bestFit = bestFit;
    Prepare<setFontSize>(object).fontsizeVal = 24.9f;
    EXPECT_EQ(Outcome(), "FINISHED");
    // 24.9 is cut to 24, not rounded to 25. Under best fit it becomes the upper bound and leaves
    // the size at 16; otherwise the bound stays at 40.
    EXPECT_EQ(text.fontSize, bestFit ? 16 : 24);
    EXPECT_EQ(text.bestFitMaxSize, bestFit ? 24 : 40);

    auto& get = Prepare<getFontSize>(scene());
    get.gameObject = Handle<Object>(object);
    EXPECT_EQ(Outcome(), "FINISHED");
    EXPECT_EQ(*get.fontsizeVal, 24);
  }
}

TEST_F(GraphActions, AMissingTargetHoldsUpAllButTheIndexReader) {
  const auto stateAfter = [&](TargetedAction& action) {
    // Without this the action would work on the graph's owner, as the last case here does with a
    // scene that has no text.
    action.gameObject = Handle<Object>();
    Step(2);
    return graph->state();
  };
  EXPECT_EQ(stateAfter(Prepare<setFontType>(scene())), "Acting");
  EXPECT_EQ(stateAfter(Prepare<getsetSibling>(scene())), "Acting");
  EXPECT_EQ(stateAfter(Prepare<GetTransformSiblingIndex>(scene())), "FINISHED");
  Prepare<setFontType>(scene());
  EXPECT_EQ(Outcome(), "FAILED") << "a target without a text";
}

TEST_F(GraphActions, SiblingsAreMovedAndRead) {
  struct Case {
    bool add, get;
    int value, place, valueAfter;
  };
  // The item starts at index 2 of 0 to 3. Adding -1 puts it at 1; adding 9 gives 11, which is held
  // to 3. Adding wins over reading, so value stays -1 in the first case. Reading alone stores 2
  // and moves nothing; with neither flag, value is itself the new index, 0.
  for (auto [add, get, value, place, valueAfter] : {Case{true, true, -1, 1, -1},
                                                    {true, false, 9, 3, 9},
                                                    {false, true, 0, 2, 2},
                                                    {false, false, 0, 0, 0}}) {
    Object& row = scene().AddChild("Row");
    for (int i = 0; i < 4; ++i) row.AddChild("Item");
    Object& item = row.child(2);
    auto& move = Prepare<getsetSibling>(item);
    move.addSibling = add;
    move.getsibnow = get;
    move.value = value;
    Outcome();
    const auto& read = Prepare<GetTransformSiblingIndex>(item);
    Outcome();
    EXPECT_EQ(&row.child(place), &item);
    EXPECT_EQ(*read.index, place);
    EXPECT_EQ(*move.value, valueAfter);
  }
}

TEST_F(GraphActions, ASnapshotHasItsOwnSizeAndPixels) {
  constexpr Rgba kRed{255, 0, 0}, kNothing{0, 0, 0, 0};
  auto& save = Prepare<saveTexture>(scene());
  save.mRT = MakeTexture(Bitmap({3, 1}, kRed));
  save.resWidth = 2;
  save.resHeight = 2;
  EXPECT_EQ(Outcome(), "FINISHED");
  (*save.mRT)->Set(Share(Bitmap({3, 1}, {})));
  // The first row loses the source's third pixel, and the second, below the source, stays
  // transparent. The source was overwritten just above, so red here also proves that the snapshot
  // does not share its pixels.
  EXPECT_TRUE(
      std::ranges::equal((*save.texOutput)->bitmap()->pixels(), std::array{kRed, kRed, kNothing, kNothing}));

  Prepare<saveTexture>(scene()).resWidth = -1;
  EXPECT_EQ(Outcome(), "FAILED");
}

TEST_F(GraphActions, SavedAudioIsAWavOfClampedSamples) {
  const auto clip = MakeAudioClip({22050, 2}, {1, -1, 0.5f, -0.5f, 7, -7, NAN, 0});
  EXPECT_EQ(SaveAudio(clip, "takes/one"), "yes");
  EXPECT_EQ(SaveAudio(clip, "takes/two.WAV"), "yes");
  // The extension is added only where it is missing, and an upper-case one counts.
  EXPECT_THAT(NamesIn(folders().appData + "/takes"), ElementsAre("one.wav", "two.WAV"));

  const std::string path = folders().appData + "/takes/one.wav";
  EXPECT_EQ(Probe(path, "stream=codec_name,sample_rate,channels"), "pcm_s16le\n22050\n2");
  // A 44-byte header, then 8 samples of 2 bytes each.
  EXPECT_EQ(ReadText(path).size(), 44u + 16);
  std::vector<float> levels = DecodeSamples(path, 22050, 2);
  for (float& level : levels) level *= 32768;
  // Samples are clamped to the range -1 to 1, scaled by 32767 and cut: 0.5 gives 16383.5, stored
  // as 16383. NaN becomes 0.
  EXPECT_THAT(levels, ElementsAre(32767, -32767, 16383, -16383, 32767, -32767, 0, 0));
}

TEST_F(GraphActions, AudioThatCannotBeSavedSendsFail) {
  const auto clip = MakeAudioClip({8000, 1}, {0});
  ASSERT_TRUE(WriteFile(folders().appData + "/file", {}));
  // Paths that climb out of appData, an absolute path, no name at all, and a folder that is really
  // a file.
  for (const std::string& name :
       std::vector<std::string>{"../out", "a/../../out", temp / "out", "", "file/in"}) {
    EXPECT_EQ(SaveAudio(clip, name), "no") << name;
  }
  EXPECT_EQ(SaveAudio(nullptr, "none"), "no");
  EXPECT_THAT(NamesIn(folders().appData), ElementsAre("file"));
  EXPECT_FALSE(FileExists(temp / "out.wav"));
}

class PickAction : public GraphActions, private FileDialog, private MediaScanner, private UrlOpener {
 protected:
  AN_GetImageFromGallery& PreparePick() {
    auto& pick = Prepare<AN_GetImageFromGallery>(scene(), pictra);
    pick.loaded = "yes";
    pick.failed = "no";
    return pick;
  }

  std::vector<std::string> picked;
  int dialogs = 0;
  DesktopGallery gallery{{*this, codec, media, *this, *this}, folders().storageRoot};
  Pictra pictra{engine(), gallery};

 private:
  void Open(const Request&, Answer answer) override {
    ++dialogs;
    answer(picked);
  }
  void ScanFile(const std::string&) override {}
  void Open(const std::string&) override {}
};

TEST_F(PickAction, LoadsAPictureOfBoundedSizeOrSendsFailed) {
  Ffmpeg({"-f", "lavfi", "-i", "color=red:s=3840x20", "-frames:v", "1", temp / "wide.png"});
  picked = {temp / "wide.png"};
  const auto& pick = PreparePick();
  ASSERT_EQ(Outcome(), "yes");
  // The width of 3840 is halved to 1920, and the height with it.
  EXPECT_EQ((*pick.LoadedTexture)->size(), (Size{1920, 10}));

  for (const auto& answer : {std::vector<std::string>{}, {temp.Write("broken.png", "no picture")}}) {
    picked = answer;
    const auto& failing = PreparePick();
    EXPECT_EQ(Outcome(), "no");
    EXPECT_FALSE(*failing.LoadedTexture);
  }
}

TEST_F(PickAction, ForAudioItPicksNothingAndWaitsForAFile) {
  Ffmpeg({"-f", "lavfi", "-i", "sine=d=0.5:r=8000", temp / "a tone.wav"});
  for (const std::string& path :
       {temp / "a tone.wav", temp / "missing.wav", temp.Write("text.wav", "text")}) {
    auto& pick = PreparePick();
    pick.isAudio = true;
    // With isAudio set the action only waits: no dialog opens, and getAudio has to bring the path
    // from outside.
    Step(3);
    EXPECT_EQ(graph->state(), "Acting");
    pick.getAudio(path);
    const bool sound = path.ends_with("tone.wav");
    ASSERT_EQ(Outcome(), sound ? "yes" : "no");
    // Half a second at 8000 samples a second gives 4000; a missing file or one without sound
    // leaves no clip.
    EXPECT_EQ(*pick.pickedAudio ? (*pick.pickedAudio)->samples.size() : 0, sound ? 4000u : 0u);
  }
  EXPECT_EQ(dialogs, 0);
}

}  // namespace
}  // namespace velmix
