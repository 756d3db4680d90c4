/*
 * Builds the screen that an editor's tools are added to, and switches its states. `AddTo` lays out
 * the column first, then the off-screen stage, the toolbox and last the shade over it, and leaves
 * the frame in its loading state. From then on the scene reports the picture through the `Show...`
 * methods, while `AddTool` and `OpenTool` keep one list of tabs and panels in step. Changes of
 * tool and of time go out as signals.
 */
#include "app/editor/editor_frame.h"

#include "ads/return_to_start.h"
#include "common/globals.h"
#include "common/lut_material.h"
#include "editor/filters/look_strength.h"
#include "engine/color/vintage_filter.h"

namespace velmix {

using namespace theme;

namespace {

/// Lies over another object of the screen, wherever the layout puts that one.
class Over final : public Widget {
 public:
  explicit Over(Object& covered) : covered_(covered) {}

  // The covered object may have another parent, so its bounds are mapped to the screen and from
  // there into this object's parent. Without a covered object or a parent the frame stays as it
  // was passed in.
  void Fit(Rect& frame) override {
    const Object* parent = object().parent();
    if (!covered_ || !parent) return;
    frame = (parent->ToScreen().Inverse() * covered_->ToScreen()).Map(covered_->bounds());
  }

 private:
  Handle<Object> covered_;
};

}  // namespace

EditorFrame& EditorFrame::AddTo(Object& scene, std::string title) {
  constexpr float kWidestTools = 640;
  Object& column = AddColumn(scene, "Editor", {}, 0);
  column.Add<Box>(kBackground);
  auto& frame = column.Add<EditorFrame>();
  frame.column = column;

  const TopBar bar = AddTopBar(column, std::move(title));
  bar.back.clicked.Connect(column.Add<checkBannerScene>(), &checkBannerScene::LoadLevelNow);
  frame.topBar = bar.row;
  frame.exportButton =
      AddButton(bar.row, "Export", {.label = "Export", .kind = ButtonKind::kPrimary, .height = 40});
  // Both calls hang their objects on `column` or its parent, so it must be set by now.
  // `AddPreview` also makes the `status_` that `ShowLoading` uses below.
  frame.AddPreview();
  frame.AddStage();

  Object& toolbox = AddColumn(column, "Toolbox", {}, 0);
  toolbox.Add<Box>(kSurface);
  frame.panels_ = AddColumn(toolbox, "Panels", {}, 0);
  frame.tabs_ = AddRow(toolbox, "Tools", Placement::Height(kTabBarHeight), 0, Insets::Sides(kGap, 4));
  frame.tabs_->Add<MaxWidth>(kWidestTools);
  frame.toolbox_ = toolbox;

  // Laid out after the column, so that it finds the tools where they are in this frame.
  Object& shade = scene.AddChild("ToolsWait");
  shade.Add<Over>(toolbox);
  shade.Add<Box>(kSurface.WithAlpha(0.6f));
  shade.Add<Blocker>();
  frame.shade_ = shade;
  frame.ShowLoading();
  return frame;
}

void EditorFrame::ShowLoading() {
  status_->ShowLoading();
  shade_->SetActive(true);
}

void EditorFrame::ShowPicture() {
  status_->Hide();
  shade_->SetActive(false);
}

// Neither `ShowLoading` nor `ShowPicture` turns the toolbox or Export on again, so this state is
// meant to be the last.
void EditorFrame::ShowNoPicture(std::string reason) {
  status_->ShowReason(std::move(reason));
  shade_->SetActive(false);
  toolbox_->SetActive(false);
  exportButton->object().SetActive(false);
}

void EditorFrame::AddPreview() {
  well = column->AddChild("Well", Placement::Flex());
  well->Add<Box>(kWell);
  well->Add<Mask>();
  Object& picture = well->AddChild("Preview");
  picture.Add<AspectFitter>();
  preview = picture.Add<RawImage>();
  globals().Set(global::preIMG, picture);
  status_ = ListStatus::AddTo(*well, "PictureStatus", icon::kAlert);
}

void EditorFrame::AddStage() {
  // A sibling of the column, not a child, so the stage takes no room in the column's layout and
  // keeps its fixed size.
  Object& stage = column->parent()->AddChild("Stage", Placement::Sized(kStageSide, kStageSide));
  stage.Add<Stage>();
  Object& picture = stage.AddChild("Render");
  picture.Add<AspectFitter>();
  render = picture.Add<RawImage>(nullptr, MakeLutMaterial());
  picture.Add<changeMaterial>().neutralTex = MakeNeutralLut();
  globals().Set(global::mRender, picture);

  camera = stage.AddChild("Camera").Add<Camera>();
  camera->subject = picture;
  camera->isMain = true;
  camera->object().Add<VintageFilter>();
}

// The name becomes that of the tab's object, by which `OpenTool` finds it. Names must differ, or
// two panels would open together.
Object& EditorFrame::AddTool(const std::string& name, IconDrawing drawing, float height) {
  Button& tab = AddTab(*tabs_, name, drawing, name);
  tab.clicked.Connect(*this, [this, name] { OpenTool(name); });
  Object& panel = panels_->AddChild(name + "Tool", Placement::Height(height));
  panel.SetActive(false);
  tools_.push_back({tab, panel});
  // The first tool opens before the caller has filled its panel, and `toolOpened` is raised from
  // in here, so a listener that is to hear of it must be connected earlier.
  if (tools_.size() == 1) OpenTool(name);
  return panel;
}

void EditorFrame::OpenTool(const std::string& name) {
  // A press on the open tab raises no signal. A name that no tool has would close all panels and
  // still be emitted.
  if (name == openTool_) return;
  openTool_ = name;
  for (const Tool& tool : tools_) {
    const bool open = tool.tab->object().name() == name;
    MarkChosen(*tool.tab, open);
    tool.panel->SetActive(open);
  }
  toolOpened.Emit(name);
}

void EditorFrame::ShowTime(float seconds) {
  // Stored before the signal, so that a listener that asks `pictureTime()` gets the new time.
  pictureTime_ = seconds;
  pictureAt.Emit(seconds);
}

}  // namespace velmix
