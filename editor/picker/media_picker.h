#pragma once

#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace velmix {

class Analytics;
class Pictra;
class adsMMM;

/// The kinds of input that `pickVideo::goStart` takes.
enum InputType { kPhotoInput = 0, kSecondPhotoInput = 1, kVideoInput = 2 };

/// Lets the user pick the photo or the video to grade, checks it against the limits, publishes it in the
/// global `pathInput` and opens the editor that fits it. It also lists the exported videos, which is defined
/// in editor/album/album_pages.cpp.
class pickVideo final : public Component {
 public:
  static constexpr int kLongestMilliseconds = 30'000;
  static constexpr int kLongestSide = 1920;

  pickVideo(Pictra& pictra, Analytics& analytics) : pictra_(pictra), analytics_(analytics) {}

  /// They tell the user that the video is too large, or too long. The scene's own controls hide them.
  Handle<Object> resolutionPanel;
  Handle<Object> durationPanel;

  /// An `InputType`. Any other value stands for a video.
  int typeInput = kPhotoInput;

  void goStart(int inputType);
  /// Opens the gallery for the current `typeInput`.
  void goImgStart();
  /// The gallery's answer: empty if nothing was picked.
  void callBack(const std::string& path);
  /// Opens the editor on what `pathInput` holds.
  void okShowNow();

  /// The album's page, whose first scroll list gets an instance of `photoPrefab`, a `preThumb`, for each
  /// file; what is shown in its place without any; and what is shown while a page loads.
  Handle<Object> albumPhoto;
  Prefab photoPrefab;
  Handle<Object> emptyPanel;
  Handle<Object> activityIndicator;
  /// A page has been loaded, and another follows.
  bool loaded = false;

  /// Opens the album, with the next eight files that it does not show yet.
  void openFolder();
  /// Takes the list's normalised position. A pull past its end loads the next page.
  void checkScrollAlbum(Vec2 position);

 private:
  void Start() override;
  Routine convertVid(std::string path);
  bool picksPhoto() const { return typeInput == kPhotoInput || typeInput == kSecondPhotoInput; }
  void StartPageLoader();
  Routine LoadPage();
  Routine AddNextItems(Object& content);

  Pictra& pictra_;
  Analytics& analytics_;
  Handle<adsMMM> adsMmm;

  std::string albumPath;
  std::vector<std::string> listthumb;
  /// The first of `listthumb` that has no item.
  int lastIndex = 0;
  RoutineHandle pageLoader_;
};

}  // namespace velmix
