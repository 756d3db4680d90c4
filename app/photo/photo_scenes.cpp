/*
 * Builds the two photo scenes around one loadImage editor. AddPhotoEditor connects the editor to
 * the frame, adds the tools and the sharing panel, and leaves the course of loading, editing and
 * saving to a graph. That graph hears of the editor's progress through loadEnded and saveEnded.
 * The compare scene builds the same editor, but first moves its well into a pair with a second
 * picture, which is filled when the photo has loaded.
 */
#include "app/editor/colour_tools.h"
#include "app/editor/editor_frame.h"
#include "app/editor/result_panel.h"
#include "app/scenes/scenes.h"
#include "app/services.h"
#include "app/text/text_tool.h"
#include "editor/photo/photo_editor.h"
#include "editor/video/video_editor.h"
#include "engine/render/camera.h"

namespace velmix {
namespace {

using namespace theme;

void AddEditorGraph(Object& scene, EditorFrame& frame, loadImage& editor) {
  const Dialog saving = AddDialog(scene, "Saving", "Saving your photo", "At its full size, without loss.");
  AddSpinner(saving.card);
  // Exporting stays impossible until "Edit" is entered for the first time, so it can't start
  // before there is a photo.
  frame.exportButton->interactable = false;

  auto& graph = scene.Add<Graph>();
  graph.AddState("Load").Do([&frame] { frame.ShowLoading(); }).On("ready", "Edit").On("error", "Unreadable");
  // Reached after loading and again after each save, which is why it also closes the saving
  // dialog.
  graph.AddState("Edit")
      .Do([&frame, saving] {
        frame.ShowPicture();
        frame.exportButton->interactable = true;
        saving.root.SetActive(false);
      })
      .On("export", "Save");
  // The dialog is opened before the capture begins, so that the "ready" that ends the capture
  // finds it open and "Edit" can close it.
  graph.AddState("Save")
      .Do([saving] { saving.root.SetActive(true); })
      .Do([&editor] { editor.captureNow(); })
      .On("ready", "Edit");
  graph.AddState("Unreadable").Do([&frame] {
    frame.ShowNoPicture("This photo can't be opened. Go back and pick another one.");
  });

  editor.loadEnded.Connect(graph, [&graph](bool success) { graph.SendEvent(success ? "ready" : "error"); });
  // The outcome is dropped on purpose of the graph: a failed save must lead back to "Edit" as
  // well, or the dialog would stay up.
  editor.saveEnded.Connect(graph, [&graph](bool) { graph.SendEvent("ready"); });
  frame.exportButton->clicked.Connect(graph, [&graph] { graph.SendEvent("export"); });
}

loadImage& AddPhotoEditor(Object& scene, EditorFrame& frame, Services& services) {
  auto& editor = frame.preview->object().Add<loadImage>(services.pictra);
  editor.rImg = frame.render;
  editor.mCam = frame.camera;

  AddLooksTool(frame, services);
  AddFiltersTool(frame);
  AddTextTool(frame, services.catalogue);
  AddEditorGraph(scene, frame, editor);

  // The result panel works with a videoOnl, so the photo scene has one too, on a child of its own
  // and set to share only.
  videoOnl& sharing = AddVideoEditor(scene.AddChild("Sharing"), services);
  sharing.sharesOnly = true;
  editor.sharePanel = AddResultPanel(scene, sharing, services.storePage).root;
  return editor;
}

void AddTag(Object& picture, std::string text) {
  Object& tag = picture.AddChild("Tag", Placement::At({0, 0}, {56, 24}, {kGap, kGap}));
  tag.Add<Box>(kBlack.WithAlpha(0.55f), kPill);
  AddCentredLabel(tag, std::move(text), kCaption).color = kText;
}

/// Puts its object's two pictures beside or above each other, whichever shows them larger.
class PairLayout final : public Widget {
 public:
  explicit PairLayout(AspectFitter& shape) : shape_(shape) {}

  void Fit(Rect& frame) override {
    // Compares the width of one picture at the full height with the width of the frame. In a frame
    // of 1080 by 1200, a photo of aspect 0.75 gives 900, so the two stand side by side at 540 by
    // 720 each; stacked they would be only 450 by 600. An aspect of 1.5 gives 1800, and they are
    // stacked. The gap is left out of the sum.
    const bool sideBySide = shape_->aspectRatio * frame.height < frame.width;
    object().Get<Stack>()->axis = sideBySide ? Axis::kHorizontal : Axis::kVertical;
  }

 private:
  Handle<AspectFitter> shape_;
};

}  // namespace

void BuildPhotoScene(Object& scene, Services& services) {
  AddPhotoEditor(scene, EditorFrame::AddTo(scene, "Photo"), services);
}

void BuildComparePhotoScene(Object& scene, Services& services) {
  EditorFrame& frame = EditorFrame::AddTo(scene, "Before and after");
  Object& pair = AddColumn(*frame.column, "Pair", Placement::Flex(), 2);
  // The pair takes the well's place in the column. The index has to be read before the well moves
  // into the pair further down.
  pair.SetSiblingIndex(frame.well->siblingIndex());
  pair.Add<Box>(kWell);

  Object& before = pair.AddChild("BeforeWell", Placement::Flex()).AddChild("Before");
  pair.Add<PairLayout>(before.Add<AspectFitter>());
  auto& original = before.Add<RawImage>();
  // Joining the pair after "BeforeWell" makes the editor's well the second of the two.
  frame.well->SetParent(pair);

  loadImage& editor = AddPhotoEditor(scene, frame, services);
  editor.loadEnded.Connect(original, [&editor, &original](bool success) {
    // If the photo can't be read, the first well is hidden, so the editor's own well has the whole
    // pair for its message.
    original.object().parent()->SetActive(success);
    if (!success) return;
    original.Show(editor.bImg);
    AddTag(original.object(), "Before");
  });
}

}  // namespace velmix
