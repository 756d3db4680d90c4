#pragma once

#include "engine/ui/text.h"

// The controls that style a text overlay. With nothing to act on they do nothing.

namespace velmix {

/// Sets a text's alignment or its style.
class setParagraphText final : public Component {
 public:
  enum Type { kLeft, kCentre, kRight, kItalic, kBold, kNormal };

  /// Left empty: the global `mText` at first use. It is kept, so a scene with several overlays sets it anew.
  Handle<Object> mText;

  /// One of `Type`. The three styles exclude each other.
  void typeNow(int mType);
};

/// Sets the shadow of an overlay's copy. Distances are in the copy's units.
class shadowOutline final : public Component {
 public:
  /// The copy. Left empty: that of the global `mText` at first use. It is kept, as above.
  Handle<Object> mText;
  Handle<Shadow> mOutline;

  void editOutLineX(float x);
  /// Above 0 the shadow lies below the text.
  void editOutLineY(float y);
  void editColor(float alphaVal);

 private:
  void Start() override { FindShadow(); }
  Shadow* FindShadow();
};

/// Sets the opacity of the overlay that is selected now.
class sliderOpacity final : public Component {
 public:
  /// May be empty.
  Handle<Text> sliderText;

  /// From 0 to 100.
  void updateOpacity(float mVal);
};

}  // namespace velmix
