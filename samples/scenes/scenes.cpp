/*
 * Registers the menu and one scene for each entry of kSamples, then opens the scene that was asked
 * for. The order of the table ties the parts together: SceneNames lists the menu and then the
 * samples, OpenScenes numbers the scenes in that same order, and LoaderOf turns a name into its
 * number. The menu's rows and the back button of a sample's page both travel through such a
 * loader. A new entry in the table therefore gets its row, its name and its page at once.
 */
#include "samples/scenes/scenes.h"

#include <algorithm>

#include "app/theme/panels.h"
#include "engine/engine.h"
#include "samples/components/navigation.h"
#include "samples/scenes/pages.h"

namespace velmix::Vantrel::Sample {

namespace {

using namespace theme;

constexpr float kWidestPage = 560;

struct Entry {
  const char* name;
  const char* title;
  const char* summary;
  IconDrawing icon;
  void (*build)(Object& page, const Services& services);
};

constexpr Entry kSamples[] = {
    {"Player", "Player", "Plays a clip through FFmpeg's pipes", icon::kVideo, BuildPlayer},
    {"Ffplay", "ffplay", "Plays a clip with the player library", icon::kPlay, BuildFfplay},
    {"Mesh", "Turning mesh", "Plays a clip on a swinging quad", icon::kCube, BuildMesh},
    {"Skybox", "Sky box", "Plays a clip on a wall around the eye", icon::kPhoto, BuildSkybox},
    {"BytesPlayer", "Byte-fed player", "Plays a stream that comes in pieces", icon::kDownload,
     BuildBytesPlayer},
    {"Convert", "Convert", "Follows the progress of a command", icon::kAdjust, BuildConvert},
    {"Relay", "Byte relay", "Passes bytes through two commands", icon::kShare, BuildRelay},
    {"Batch", "Frame by frame", "Decodes each frame and encodes it anew", icon::kCopy, BuildBatch},
    {"Capture", "Capture", "Records this window with its sound", icon::kStop, BuildCapture},
    {"Capabilities", "Capabilities", "Lists the codecs, formats and protocols", icon::kAlbum,
     BuildCapabilities},
};

// The name has to be one of SceneNames(). "Mesh", for one, stands behind "Menu", "Player" and
// "Ffplay", so it loads scene 3. The loader keeps a reference to the engine and must not outlive
// it.
SceneLoader LoaderOf(Engine& engine) {
  return [&engine](const std::string& sceneName) {
    const auto names = SceneNames();
    engine.LoadScene(static_cast<int>(std::ranges::find(names, sceneName) - names.begin()));
  };
}

void BuildMenu(Object& root) {
  root.Add<Box>(kBackground);
  auto& menu = root.Add<Menu>(LoaderOf(root.engine()));
  Object& list = *AddScrollList(root, "Samples", Axis::kVertical).content;
  list.parent()->Add<MaxWidth>(kWidestPage);
  list.Add<Stack>(Axis::kVertical, kGap, Insets::All(kMargin));
  AddLine(list, "Bridge samples", kDisplay, Placement::Height(kTopBarHeight));
  for (const Entry& sample : kSamples) {
    Object& row = AddRow(list, sample.name, Placement::Height(64), kMargin, Insets::Sides(kMargin));
    row.Add<Box>(kSurface, kRadius);
    AddIcon(row, sample.icon, kAccent);
    Object& words = AddColumn(row, "Words", Placement::Flex(), 0);
    words.Get<Stack>()->justify = Align::kCentre;
    AddLine(words, sample.title, kStrong);
    AddLine(words, sample.summary, kMuted);
    // The captured entry belongs to kSamples, which lives as long as the program, so the reference
    // holds after the loop has ended.
    row.Add<Button>(kRadius).clicked.Connect([&menu, &sample] { menu.ChangeScene(sample.name); });
  }
}

void BuildSample(Object& root, const Entry& sample, const Services& services) {
  root.Add<Box>(kBackground);
  AddTopBar(root, sample.title)
      .back.clicked.Connect(root.Add<BackButton>(LoaderOf(root.engine())), &BackButton::BackOrQuit);
  Object& page = AddColumn(root, "Page", Placement::Fill({.top = kTopBarHeight}), kMargin,
                           {kMargin, 0, kMargin, kMargin});
  page.Add<MaxWidth>(kWidestPage);
  // The full stop is added here, so the summaries in the table go without one.
  AddLabel(page, std::string(sample.summary) + ".", kMuted);
  sample.build(page, services);
}

}  // namespace

std::vector<std::string> SceneNames() {
  std::vector<std::string> names = {kMenuScene};
  for (const Entry& sample : kSamples) names.emplace_back(sample.name);
  return names;
}

void OpenScenes(Engine& engine, const Services& services, const std::string& first) {
  int buildIndex = 0;
  engine.AddScene(buildIndex, kMenuScene, BuildMenu);
  for (const Entry& sample : kSamples) {
    // The services are copied into the closure, because the parameter may be gone by the time the
    // scene is built. The copy still refers to the same objects.
    engine.AddScene(++buildIndex, sample.name,
                    [&sample, services](Object& root) { BuildSample(root, sample, services); });
  }
  // The name is static, so it is cleared before the first load, lest one from an earlier opening
  // be left to go back to.
  BackButton::PrevSceneName.clear();
  LoaderOf(engine)(first);
}

}  // namespace velmix::Vantrel::Sample
