/*
 * Adds the video and photo picker together with the two dialogs it holds for videos beyond its
 * limits. Either dialog can be closed, or can send the user straight back to picking a video.
 */
#include "app/editor/picker.h"

#include <fmt/core.h>

#include "app/theme/panels.h"

namespace velmix {
namespace {

Object& AddLimitPanel(pickVideo& picker, std::string name, std::string title, std::string message) {
  const Dialog dialog = AddDialog(picker.object(), std::move(name), std::move(title), std::move(message));
  AddButton(dialog.card, "PickAnother", {.label = "Pick another video", .kind = ButtonKind::kPrimary})
      .clicked.Connect(picker, [&picker, &root = dialog.root] {
        // The panel goes first, so that it does not lie over the scene when the picker comes back.
        // `root` refers to the scene's object, not to the local `dialog`, which is gone by the
        // time of a press.
        root.SetActive(false);
        picker.goStart(kVideoInput);
      });
  AddDismissButton(dialog, "Close", {.label = "Close", .kind = ButtonKind::kQuiet});
  return dialog.root;
}

}  // namespace

pickVideo& AddPicker(Object& scene, Pictra& pictra, Analytics& analytics) {
  auto& picker = scene.AddChild("Picker").Add<pickVideo>(pictra, analytics);
  // The figures in both messages are taken from the picker's own limits, so a changed limit
  // changes its text too.
  picker.durationPanel = AddLimitPanel(
      picker, "TooLong", "This video is too long",
      fmt::format("Velmix edits videos of up to {} seconds.", pickVideo::kLongestMilliseconds / 1000));
  picker.resolutionPanel =
      AddLimitPanel(picker, "TooLarge", "This video is too large",
                    fmt::format("Velmix edits videos of up to {} pixels a side, such as Full HD.",
                                pickVideo::kLongestSide));
  return picker;
}

}  // namespace velmix
