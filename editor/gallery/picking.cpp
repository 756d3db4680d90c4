/*
 * Asks the gallery for permissions and lets the user pick media. Each pick first requests read
 * permission, and only the granted answer starts the gallery's picker with a receiver that carries
 * the callback. The single and the multiple form use the same receiver type, each leaving the
 * other's callback empty. A pick that can't start is still answered, with an empty path or list,
 * so the caller is not left waiting.
 */
#include "editor/gallery/pictra.h"
#include "editor/gallery/receivers.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/io/files.h"

namespace velmix {

bool Pictra::CheckPermission(PermissionType permissionType, MediaType mediaTypes) {
  const int answer = gallery_.CheckPermission(permissionType == PermissionType::Read, mediaTypes);
  // The gallery answers with a number, and whatever is not `Granted` counts as no permission.
  return static_cast<Permission>(answer) == Permission::Granted;
}

void Pictra::OpenSettings() { gallery_.OpenSettings(); }

void Pictra::RequestPermission(PermissionType permissionType, MediaType mediaTypes,
                               std::function<void(Permission)> continuation) {
  gallery_.RequestPermission(
      std::make_shared<PictraPermissionCallbackAndroid>(engine_, std::move(continuation)),
      permissionType == PermissionType::Read, mediaTypes);
}

void Pictra::GetMediaFromGallery(MediaPickCallback callback, MediaType mediaType, std::string mime,
                                 std::string title) {
  // Put together before the request and copied into the continuation, which may run after this
  // method has returned.
  const Gallery::Pick pick{mediaType, false, SelectedMediaPath(), std::move(mime), std::move(title)};
  // The continuation uses `this`, so the object must still exist when the permission is answered.
  RequestPermission(PermissionType::Read, mediaType,
                    [this, callback = std::move(callback), pick](Permission permission) {
                      // If the callback's target is destroyed by then, `Call` does nothing.
                      if (permission != Permission::Granted) return callback.Call({});
                      gallery_.PickMedia(std::make_shared<PictraMediaReceiveCallbackAndroid>(
                                             engine_, callback, MediaPickMultipleCallback()),
                                         pick);
                    });
}

void Pictra::GetImageFromGallery(MediaPickCallback callback, std::string title, std::string mime) {
  // The title and the MIME type change places here: this method takes the title first, the one it
  // calls takes the type first. Both are strings, so the compiler would not notice a mix-up.
  GetMediaFromGallery(std::move(callback), MediaType::Image, std::move(mime), std::move(title));
}

void Pictra::GetVideoFromGallery(MediaPickCallback callback, std::string title, std::string mime) {
  GetMediaFromGallery(std::move(callback), MediaType::Video, std::move(mime), std::move(title));
}

void Pictra::GetMultipleMediaFromGallery(MediaPickMultipleCallback callback, MediaType mediaTypes,
                                         std::string mime, std::string title) {
  const Gallery::Pick pick{mediaTypes, true, SelectedMediaPath(), std::move(mime), std::move(title)};
  RequestPermission(
      PermissionType::Read, mediaTypes, [this, callback = std::move(callback), pick](Permission permission) {
        // A gallery that can't select several files gives the same empty list as a refused
        // permission, so the callback can't tell the two apart.
        if (permission != Permission::Granted || !gallery_.CanSelectMultipleMedia()) return callback.Call({});
        gallery_.PickMedia(
            std::make_shared<PictraMediaReceiveCallbackAndroid>(engine_, MediaPickCallback(), callback),
            pick);
      });
}

void Pictra::GetCubeFromGallery(MediaPickMultipleCallback callback, MediaType mediaTypes, std::string title) {
  // This MIME type matches every file, so the filter does not ensure what kind of file comes back.
  GetMultipleMediaFromGallery(std::move(callback), mediaTypes, "*/*", std::move(title));
}

std::string Pictra::SelectedMediaPath() const { return InTemporaryCache("pickedMedia"); }

std::string Pictra::InTemporaryCache(std::string_view name) const {
  const std::string& folder = engine_.folders().temporaryCache;
  // The folder is made at each use, in case it is not there. If that fails, the path is returned
  // all the same, and the log holds the reason.
  if (const auto made = MakeFolder(folder); !made) Log(made.error());
  return folder + "/" + std::string(name);
}

}  // namespace velmix
