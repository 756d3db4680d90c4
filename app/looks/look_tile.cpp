/*
 * Gives a look's tile its appearance and its mark, for the grid and the strip alike.
 * `DressAsLookTile` builds the parts while the look is still to come, and its `loadEnded` handler
 * finishes the picture. `MarkLookTile` relies on those parts, so it must run on tiles that have
 * been dressed.
 */
#include "app/looks/look_tile.h"

#include "app/theme/controls.h"
#include "common/globals.h"
#include "common/lut_material.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/image/image_codec.h"
#include "engine/io/files.h"

namespace velmix {
namespace {

using namespace theme;

Result<Bitmap> ReadPicture(const std::string& path, const ImageCodec& codec, int maxSide) {
  const auto file = ReadFile(path);
  if (!file) return file.error();
  return codec.Decode(*file, maxSide);
}

}  // namespace

TexturePtr LoadSamplePicture(Engine& engine, int maxSide) {
  auto picture = ReadPicture(engine.folders().resources + "/sample.jpg", engine.imageCodec(), maxSide);
  if (picture) return MakeTexture(std::move(*picture));
  Log(picture.error());
  return nullptr;
}

Button& DressAsLookTile(TemplateItem& item, const TexturePtr& samplePicture) {
  // Each item gets a Texture object of its own, so that naming it leaves the shared sample
  // picture's name alone. Without a sample, `ownLutImg` is left as it was.
  if (samplePicture) {
    item.ownLutImg = std::make_shared<Texture>(samplePicture->bitmap());
    item.ownLutImg->name = kOwnLookName;
  }
  Object& tile = item.object();
  item.thumbTemp = AddPicture(tile, "Thumbnail", Placement::Fill({.bottom = kLookCaptionHeight}));
  Object& frame = *item.thumbTemp->object().parent();
  frame.Add<Outline>(kTransparent, 2.5f, kRadius);
  item.mText = AddCentredLabel(tile, "", kCaption, Placement::Bottom(kLookCaptionHeight));
  item.mText->maxLines = 1;

  // A look that failed to come gets an alert icon, and the own look is graded through a material
  // made from its `myTex`. Other looks need nothing more here.
  item.loadEnded.Connect([&item, &frame] {
    if (!item.hasLook()) {
      AddIcon(frame, icon::kAlert);
    } else if (item.isOwnLook()) {
      item.thumbTemp->material = MakeLutMaterial(item.myTex);
    }
  });
  auto& button = tile.Add<Button>(kRadius);
  button.interactable = false;
  return button;
}

void MarkLookTile(const TemplateItem& chosen) {
  // Goes through all tiles under the same parent, so no earlier choice need be remembered. Each
  // must have its outline and its `mText`, which are used without a check.
  for (const TemplateItem* item : chosen.object().parent()->GetAllInChildren<TemplateItem>()) {
    item->object().GetInChildren<Outline>()->color = item == &chosen ? kAccent : kTransparent;
    item->mText->color = item == &chosen ? kAccent : kMutedText;
  }
}

bool IsPreselected(const TemplateItem& item) {
  // `hasLook` is tested first, so that the template isn't read for an item whose look hasn't come.
  return item.hasLook() && ReadNumber(*item.lutTemplate(), "ID") == item.globals().Get(global::mID);
}

}  // namespace velmix
