/*
 * Adds the tool with the vintage presets. A second camera films a still of the picture for the
 * thumbnails, in a studio beside the main camera, and a tile's press applies its preset to the
 * main camera's own `VintageFilter`. The tiles are marked by walking through the list, so no
 * chosen index is stored here.
 */
#include "app/editor/colour_tools.h"
#include "app/editor/editor_frame.h"
#include "editor/filters/preset_filters.h"
#include "engine/color/vintage_filter.h"

namespace velmix {
namespace {

using namespace theme;

constexpr float kTileSide = 80;

/// What the thumbnails' camera films: the middle of the graded picture, held still and without its titles.
class ThumbnailSubject final : public Component {
 public:
  ThumbnailSubject(RawImage& render, RawImage& still) : render_(render), still_(still) {}

 private:
  // Takes a new `Texture` from the render's at the time of enabling, together with the aspect
  // ratio that fits it. Without a picture the still is cleared rather than left with an old one.
  void OnEnable() override {
    still_->texture = render_->texture ? std::make_shared<Texture>(*render_->texture) : nullptr;
    still_->object().Get<AspectFitter>()->aspectRatio = render_->object().Get<AspectFitter>()->aspectRatio;
  }

  Handle<RawImage> render_;
  Handle<RawImage> still_;
};

Camera& AddThumbnailCamera(EditorFrame& frame) {
  Object& studio = frame.camera->object().parent()->AddChild("Thumbnails");
  // Switched off before anything is added, so that the still is not taken while the editor is
  // being built.
  studio.SetActive(false);
  Object& picture = studio.AddChild("Still");
  picture.Add<AspectFitter>(AspectFitter::Mode::kCover);
  // The still takes the render's material, which is what grades it. Titles are children of the
  // render's object and so have no part in it.
  studio.Add<ThumbnailSubject>(*frame.render, picture.Add<RawImage>(nullptr, frame.render->material));
  studio.Add<VintageFilter>();
  auto& camera = studio.Add<Camera>();
  camera.subject = studio;
  return camera;
}

// Expects an outline and a text somewhere under the tile, so `AddTile` adds both before its first
// call.
void MarkTile(const Object& tile, bool chosen) {
  tile.GetInChildren<Outline>()->SetEnabled(chosen);
  tile.GetInChildren<Text>()->color = chosen ? kAccent : kMutedText;
}

/// The driver's "Filters/N" is preset N.
void AddTile(Object& list, int preset, VintageFilter& cameraFilter) {
  Object& tile = AddColumn(list, preset == 0 ? "Blank" : "Item", Placement::Width(kTileSide));
  auto& filter = tile.Add<setFilter>();
  filter.filterCam = cameraFilter;
  filter.myEnum = preset;
  filter.mainPreview = AddPicture(tile, "Thumbnail", Placement::Height(kTileSide));
  // Child 0 is the thumbnail, as the picture is the first thing added to the tile.
  tile.child(0).Add<Outline>(kAccent, 2.f, kRadius);
  AddCentredLabel(tile, std::string(VintagePresetName(preset)), kCaption).maxLines = 1;
  MarkTile(tile, preset == 0);

  tile.Add<Button>(kRadius).clicked.Connect(filter, [&filter, &list] {
    filter.filterNow();
    // Marks the pressed tile and unmarks the others in one pass. It treats all children of the
    // list as tiles, so nothing else may be added there.
    for (const auto& other : list.children()) MarkTile(*other, other.get() == &filter.object());
  });
}

}  // namespace

void AddFiltersTool(EditorFrame& frame) {
  Object& panel = frame.AddTool("Filters", icon::kFilters);
  Object& list = *AddScrollList(panel, "Filters", Axis::kHorizontal, Placement::Band(0.5f, 104)).content;
  list.Add<Stack>(Axis::kHorizontal, kGap, Insets::Sides(kMargin));
  list.Add<setPreviewFilter>().myCam = AddThumbnailCamera(frame);
  auto& cameraFilter = *frame.camera->object().Get<VintageFilter>();
  // The bound is inclusive because preset 0 is the blank one: with a count of 3 there would be
  // four tiles, 0 to 3. Adding them in order makes a tile's index its preset.
  for (int preset = 0; preset <= kVintagePresetCount; ++preset) AddTile(list, preset, cameraFilter);
}

}  // namespace velmix
