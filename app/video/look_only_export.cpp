/*
 * Offers a second export, which passes the name of a catalogue look to `getRecord` and does not
 * film frame by frame here. The "Look only" button opens a choice dialog; confirming hides it and
 * sends `render` to a small graph, which shows a waiting dialog until `exportEnded` brings it back
 * to `Idle`. The button appears when the chosen look has a catalogue name, and follows Export in
 * whether it can be tapped.
 */
#include "app/looks/strip.h"
#include "app/video/video_scene.h"
#include "catalogue/formats/links.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/media/video_player.h"

namespace velmix {
namespace {

/// What the server calls the look that is on. Empty for none and for the user's own, which it does not have.
std::string CatalogueLookName(const LookStrip& strip) {
  const JsonNode chosen = strip.chosenTemplate();
  const std::string link = chosen ? ReadText(*chosen, "LinkJsonUrl") : "";
  if (link == OwnLookPath(strip.engine().folders())) return "";
  // Drops the folders and the last extension: a link ending in `looks/gold.v2.json` gives
  // `gold.v2`. A name without a dot stays whole, since `rfind` then returns `npos`.
  const std::string_view file = LastSegment(link);
  return std::string(file.substr(0, file.rfind('.')));
}

void AddRenderGraph(Object& scene, videoOnl& editor, LookStrip& strip, Button& start) {
  const Dialog wait = AddDialog(scene, "Preparing", "Exporting your video", "One moment.");
  AddSpinner(wait.card);
  Button& cancel = AddButton(wait.card, "Cancel", {.label = "Cancel", .kind = ButtonKind::kQuiet});
  cancel.goesBack = true;
  cancel.clicked.Connect(editor, [&editor] { editor.AbortRecording(); });

  auto& graph = editor.object().AddChild("LookOnlyGraph").Add<Graph>();
  // `wait` is captured by value, as the local is gone when the states run later; its members still
  // refer to the dialog's objects.
  graph.AddState("Idle").Do([wait] { wait.root.SetActive(false); }).On("render", "Render");
  graph.AddState("Render")
      .Do([wait, &editor] {
        wait.root.SetActive(true);
        editor.playBT->SendEvent("pause");
        // Widens the editor's range to the whole clip, as a trim does not apply to this export.
        editor.minLength = 0;
        editor.maxLength = static_cast<float>(editor.vp->length());
      })
      .Run([&editor, &strip] { return editor.getRecord(CatalogueLookName(strip)); })
      .On("ended", "Idle");
  start.clicked.Connect(graph, [&graph] { graph.SendEvent("render"); });
  // The outcome does not matter here. `Idle` has no transition for `ended`, so the end of a filmed
  // export leaves this graph alone.
  editor.exportEnded.Connect(graph, [&graph](bool) { graph.SendEvent("ended"); });
}

/// Keeps its object's button usable exactly while "Export" is.
class FollowsExport final : public Component {
 public:
  explicit FollowsExport(Button& exportButton) : exportButton_(exportButton) {}

 private:
  void Update() override {
    object().Get<Button>()->interactable = exportButton_->interactable && exportButton_->active();
  }

  Handle<Button> exportButton_;
};

}  // namespace

void AddLookOnlyExport(Object& scene, EditorFrame& frame, videoOnl& editor) {
  if (editor.urlServer.empty()) return;
  LookStrip& strip = *frame.object().GetInChildren<LookStrip>();

  const Dialog choice = AddDialog(scene, "LookOnlyChoice", "Export the look alone",
                                  "FFmpeg applies the full look to the whole clip, with its own sound. "
                                  "No trim, strength, filter or text goes into the file.");
  Button& start = AddButton(choice.card, "ExportLookOnly",
                            {.label = "Export the look alone", .kind = ButtonKind::kPrimary});
  start.clicked.Connect([choice] { choice.root.SetActive(false); });
  AddDismissButton(choice, "Close", {.label = "Cancel", .kind = ButtonKind::kQuiet});
  AddRenderGraph(scene, editor, strip, start);

  Button& offer =
      AddButton(*frame.topBar, "LookOnly", {.label = "Look only", .kind = ButtonKind::kQuiet, .height = 40});
  offer.object().Get<Stack>()->padding = Insets::Sides(theme::kGap);
  offer.object().SetSiblingIndex(frame.exportButton->object().siblingIndex());
  offer.object().Add<FollowsExport>(*frame.exportButton);
  offer.object().SetActive(false);
  offer.clicked.Connect([choice] { choice.root.SetActive(true); });
  // Asks the strip afresh: the user's own look, or none, gives an empty name and hides the button.
  strip.lookChosen.Connect(offer, [&offer, &strip](const PackSub&) {
    offer.object().SetActive(!CatalogueLookName(strip).empty());
  });
}

}  // namespace velmix
