/*
 * Previews the picked photo through a camera, and saves it by rendering once more at full size.
 * `Capture` switches the camera's target, encodes the result in the background and passes it to
 * the gallery, whose answer arrives in `callback`. `captured_` is the mark of a save under way: it
 * blocks a second `captureNow`, and both `callback` and `FailSave` clear it before they emit
 * `saveEnded`.
 */
#include "editor/photo/photo_editor.h"

#include "common/album_folder.h"
#include "common/globals.h"
#include "common/notice.h"
#include "editor/gallery/pictra.h"
#include "editor/video/video_editor.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/image/image_codec.h"
#include "engine/render/camera.h"
#include "engine/ui/layout.h"
#include "engine/ui/raw_image.h"

namespace velmix {
namespace {

constexpr char kNoMemory[] = "There is not enough memory.";

Result<Bytes> Encode(const ImageCodec& codec, const Bitmap& picture) {
  try {
    return codec.EncodePng(picture);
  } catch (const std::bad_alloc&) {
    return Error{kNoMemory};
  }
}

}  // namespace

Routine loadImage::Load() {
  auto loading = pictra_.LoadImageInBackground(globals().Get(global::pathInput));
  const Result<TexturePtr> photo = co_await loading;
  if (!photo) {
    Log(photo.error());
    ShowNotice(engine(), "This photo can't be opened. It is damaged, too large, or no picture at all.");
    co_return loadEnded.Emit(false);
  }

  bImg = *photo;
  rImg->Show(bImg);
  // A photo of 1081 by 1920 gets a target of 540 by 960. The aspect ratio below is taken from the
  // photo, which that rounding doesn't touch.
  mCam->target = mRT = MakeRenderTarget({bImg->width() / 2, bImg->height() / 2});
  object().Get<RawImage>()->texture = mRT;
  object().Get<AspectFitter>()->aspectRatio = bImg->size().aspect();
  loadEnded.Emit(true);
}

void loadImage::captureNow() {
  if (bImg && !captured_) StartRoutine(Capture());
}

Routine loadImage::Capture() {
  // Held until the routine ends, which is why the routine waits at its end for the gallery's
  // answer.
  const auto awake = engine().HoldAwake();
  mCam->target = captured_ = MakeRenderTarget(bImg->size());
  // The camera needs the rest of this frame to draw into the full-size target. Switching back
  // sooner would leave it without the picture.
  co_await EndOfFrame();
  mCam->target = mRT;
  if (!captured_->bitmap()) co_return FailSave(kNoMemory);

  auto encoding = engine().InBackground(
      [&codec = engine().imageCodec(), picture = captured_->bitmap()] { return Encode(codec, *picture); });
  Result<Bytes> png = co_await encoding;
  if (!png) co_return FailSave(png.error().message);
  // PNG data under a JPEG's name: albums hold such files already, and viewers go by the content.
  pictra_.SaveImageToGallery(*std::move(png), std::string(kAlbumName), "Velmix.jpg",
                             {*this, &loadImage::callback});
  co_await Until([this] { return !captured_; });
}

void loadImage::callback(bool success, const std::string& path) {
  Log(path);
  // On failure `path` carries the reason. It is empty when permission was refused, so a general
  // sentence stands in.
  if (!success) return FailSave(path.empty() ? "The album can't be written to." : path);

  if (auto* sharing = engine().Find<videoOnl>()) sharing->urlSave = path;
  // Hands the picture to the panel and clears `captured_` in one step, which also ends the wait in
  // `Capture`.
  sharePanel->GetInChildren<RawImage>()->Show(std::exchange(captured_, nullptr));
  sharePanel->SetActive(true);
  saveEnded.Emit(true);
}

void loadImage::FailSave(const std::string& reason) {
  captured_ = nullptr;
  ShowNotice(engine(), "The photo could not be saved. " + reason);
  saveEnded.Emit(false);
}

}  // namespace velmix
