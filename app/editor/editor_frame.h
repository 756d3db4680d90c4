#pragma once

#include <string>
#include <vector>

#include "app/theme/panels.h"

namespace velmix {

class Camera;

/// What the video and the photo editor are both built on: the top bar, the preview, the picture that is
/// filmed off the screen, and the tools under their tabs. It sets the globals `preIMG` and `mRender`.
///
///     EditorFrame& frame = EditorFrame::AddTo(scene, "Photo");
///     AddLooksTool(frame, services);                            // the first tool is the open one
///     Object& panel = frame.AddTool("Text", icon::kText, 160);  // the driver's "Tools/Text"
class EditorFrame final : public Component {
 public:
  /// The longer side of `render` in points, whatever the window's size and the picture's.
  static constexpr float kStageSide = 1080;
  static constexpr float kUsualToolHeight = 152;

  /// It fills `scene`. Pages and dialogs that are added to the scene later cover it.
  static EditorFrame& AddTo(Object& scene, std::string title);

  /// Adds a tab, and returns the tool's empty panel, which is active only while the tab is open. The preview
  /// gives way to a panel's `placement.size.y`, which may change later.
  Object& AddTool(const std::string& name, IconDrawing drawing, float height = kUsualToolHeight);
  void OpenTool(const std::string& name);
  Signal<const std::string&> toolOpened;

  /// The picture on show is now at so many seconds of the clip, the scale of `minLength` and `maxLength`.
  /// Raised before the camera renders: in the preview when the time changes, and for each step of an export.
  /// Never for a photo.
  Signal<float> pictureAt;
  /// What `pictureAt` said last.
  float pictureTime() const { return pictureTime_; }
  void ShowTime(float seconds);

  /// What the well shows, and what the tools may do meanwhile. The tools wait for a picture, as Export does:
  /// from the start to `ShowPicture` they are dimmed and take no press, and `ShowNoPicture` takes them
  /// away, and Export with them, for there is nothing to work on.
  void ShowLoading();
  void ShowPicture();
  void ShowNoPicture(std::string reason);

  /// The top bar's row, with "Back", which leads to the start scene, and "Export", which the scene binds.
  Handle<Object> topBar;
  Handle<Button> exportButton;
  /// The column of bar, preview, tool panel and tabs, and the room in it that the preview is fitted into.
  Handle<Object> column;
  Handle<Object> well;
  /// `preIMG`: on the screen, with an aspect fitter. It is to show the camera's target.
  Handle<RawImage> preview;
  /// `mRender`: off the screen, with an aspect fitter, a `LUT material` and its `changeMaterial`. The camera
  /// films it with all its children, which the look leaves alone.
  Handle<RawImage> render;
  /// The main camera, with the vintage filter. The scene gives it a target.
  Handle<Camera> camera;

 private:
  struct Tool {
    Handle<Button> tab;
    Handle<Object> panel;
  };

  void AddPreview();
  void AddStage();

  /// Covers the well: shown while the picture loads, or with the reason why there is none.
  Handle<ListStatus> status_;
  Handle<Object> toolbox_;
  /// Over the tools while they wait.
  Handle<Object> shade_;
  Handle<Object> panels_;
  Handle<Object> tabs_;
  std::vector<Tool> tools_;
  std::string openTool_;
  float pictureTime_ = 0;
};

}  // namespace velmix
