/*
 * Builds the packing tool's one screen: a title, a scrolling area for the picked files, and
 * buttons that call straight into the `selectUploader` component on the root. The tool is given a
 * label as `mText`, and its `saved` signal reveals the line with the path.
 */
#include "app/scenes/scenes.h"
#include "app/services.h"
#include "app/theme/controls.h"
#include "catalogue/tools/upload_packer.h"
#include "engine/engine.h"

namespace velmix {

using namespace theme;

void BuildUploadScene(Object& root, Services& services) {
  root.Add<Box>(kBackground);
  auto& tool = root.Add<selectUploader>(services.pictra);
  tool.emptyJson = root.engine().folders().resources + "/upload.json";

  Object& column = AddColumn(root, "Column", {}, kGap, Insets::All(kMargin));
  column.Add<MaxWidth>(480);
  AddLine(column, "Pack for upload", kDisplay, Placement::Height(kTopBarHeight));
  AddLabel(column,
           "Packs an image or a font into a .json file beside it, for the content server. A font is saved at "
           "once, an image when you tap Save.",
           kMuted);

  ScrollList& picks = AddScrollList(column, "Picks", Axis::kVertical, Placement::Flex());
  picks.object().Add<Box>(kSurface, kRadius);
  picks.content->Add<Stack>(Axis::kVertical, kGap, Insets::All(kMargin));
  AddLine(*picks.content, "Picked files", kCaption);
  tool.mText = AddLabel(*picks.content, "");

  Text& saved = AddLabel(column, "", {kMuted.size, kMuted.weight, kAccent});
  saved.object().SetName("Saved");
  // Hidden until the first save. Later saves replace the text, so the line names the latest path
  // alone.
  saved.object().SetActive(false);
  tool.saved.Connect([&saved](const std::string& path) {
    saved.text = "Saved " + path;
    saved.object().SetActive(true);
  });

  AddButton(column, "PickImage", {"Pick an image", icon::kPhoto})
      .clicked.Connect(tool, &selectUploader::goStart);
  AddButton(column, "PickFont", {"Pick a font", icon::kText})
      .clicked.Connect(tool, &selectUploader::uploadFont);
  AddButton(column, "Save", {"Save", icon::kDownload, ButtonKind::kPrimary})
      .clicked.Connect(tool, &selectUploader::saveNow);
}

}  // namespace velmix
