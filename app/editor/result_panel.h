#pragma once

#include "app/theme/panels.h"

namespace velmix {

class StorePage;
class videoOnl;
struct Services;

/// Gives `object` a `videoOnl`. In a scene that edits no video, set its `sharesOnly`.
videoOnl& AddVideoEditor(Object& object, const Services& services);

/// The page "Result": what was saved, where it lies, and ways to share it. It starts hidden. Set the editor's
/// `urlSave` before showing it.
struct ResultPanel {
  Object& root;
  /// The page's first raw image, with its first aspect fitter: for a still, or for a player on its object.
  RawImage& picture;
  /// The prompt to rate, hidden at first. Null, like every control that leads to the store, without a page.
  Object* ratingPrompt;
  /// "Back", which hides the page. "Done" leads on to the start scene.
  Button& back;
};

ResultPanel AddResultPanel(Object& scene, videoOnl& editor, const StorePage& storePage);

}  // namespace velmix
