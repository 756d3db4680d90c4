#pragma once

#include "editor/text/text_animation.h"
#include "engine/graph/variables.h"
#include "engine/ui/text.h"

namespace velmix {

/// In an overlay's graph: the overlay's copy.
inline constexpr Key<Handle<Object>> kLocalText{"localText"};

/// A text overlay: an input field on the preview image, `preIMG`, whose copy under the render image,
/// `mRender`, is what the export films. Both are anchored at the middle of their image.
///
/// The overlay decides where the copy lies, and the overlay's own text its colour. All else is set on the
/// copy. `subTextAnim` shows the copy on the screen: it is set in the copy's units and then scaled to the
/// overlay, so it breaks its lines at the same places at any window size.
///
/// The copy goes when the overlay does.
class mTextAnimation final : public Widget {
 public:
  /// Makes an object with a text, and with a shadow and a text animation if it is to have them.
  Prefab localTextPrefab;
  /// Left empty: the first one in the overlay's subtree.
  Handle<TextAnimation> subTextAnim;

  Handle<Object> localText;
  Handle<TextAnimation> textAnimation;
  Handle<Object> preIMG;
  Handle<Object> parentIMG;
  /// The overlay's distance from the middle, as fractions of the preview image's size.
  float rateX = 0;
  float rateY = 0;

  /// Places the copy. Call it after the overlay's placement has changed.
  void moveOn();
  /// Plays that slot in place of what was playing. An index that is no slot's leaves the text at rest.
  void changeAnim(int idAnim);
  /// Seeks to a position in seconds of the source.
  void changeTime(float mTime);

  /// Keeps the overlay at its place in the picture when the preview image changes size.
  void Fit(Rect& frame) override;

 private:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void FindAnimations();
  Text* subText() const;
  void FollowPreviewSize();
  void ShowCopy();

  /// What was last copied.
  std::optional<Color> ccc;
  FontPtr oldFont;
  float fontSize = 0;
  int oldMax = 0;
  int oldMin = 0;

  /// The sizes of the two images, as the overlay and the copy were placed for them.
  Vec2 previewSize_;
  Vec2 renderSize_;
};

}  // namespace velmix
