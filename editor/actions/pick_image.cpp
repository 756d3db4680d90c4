/*
 * Fetches a picture from the gallery, or a sound whose path `getAudio` hands in, as a routine that
 * waits for each slow step. Both routes meet in `End`, which fills the variable first, then sends
 * the event and finishes.
 */
#include "editor/actions/pick_image.h"

#include "editor/gallery/pictra.h"
#include "engine/base/log.h"
#include "engine/io/web.h"

namespace velmix {
namespace {

constexpr int kLargestSide = 1920;

}  // namespace

template <typename T>
void AN_GetImageFromGallery::End(const Result<T>& result, Var<T>& variable) {
  // On failure the variable keeps the value that it had.
  if (result) {
    *variable = *result;
  } else {
    Log(result.error());
  }
  Send(result ? loaded : failed);
  Finish();
}

void AN_GetImageFromGallery::OnEnter() {
  if (!isAudio) StartRoutine(PickImage());
}

Routine AN_GetImageFromGallery::PickImage() {
  // Through a promise, so that an answer which comes after the state was left reaches nobody.
  const Promise<std::string> answer;
  auto picking = answer.future();
  pictra_.GetMediaFromGallery([answer](const std::string& path) { answer.Resolve(path); }, MediaType::Image,
                              "image/*", "Select your image");
  const std::string path = co_await picking;
  Log("Image path: {}", path);
  // A refused permission arrives as an empty path too.
  if (path.empty()) {
    Send(failed);
    co_return Finish();
  }

  const auto picture = co_await pictra_.LoadImageInBackground(path, kLargestSide);
  co_await NextFrame();
  End(picture, LoadedTexture);
}

Routine AN_GetImageFromGallery::LoadAudio(std::string path) {
  auto file = co_await graph().web().Get("file://" + path);
  // `T` is named because a bare error is no `Result<T>` to deduce it from.
  if (!file) co_return End<AudioClipPtr>(file.error(), pickedAudio);
  auto decoding = LoadAudioClip(engine(), std::move(*file), ClipLoading::kWhole);
  End(co_await decoding, pickedAudio);
}

}  // namespace velmix
