#pragma once

#include "engine/graph/graph.h"
#include "engine/render/text_shaping.h"
#include "engine/scene/object.h"

// Graph actions on a scene object. Unless it says otherwise, one whose target is missing never finishes. A
// text action fails on a target that has no text.

namespace velmix {

class Text;

class TargetedAction : public Action {
 public:
  /// Left out: the graph's own object.
  std::optional<Var<Handle<Object>>> gameObject;

 protected:
  /// Null if it is missing.
  Object* target() const { return gameObject ? (*gameObject)->get() : &graph().object(); }
};

class TextAction : public TargetedAction {
 protected:
  virtual void ActOn(Text& text) = 0;

 private:
  void OnEnter() final;
};

class setFontType final : public TextAction {
 public:
  /// Null is the app's own typeface.
  Var<FontPtr> fontType;

 private:
  void ActOn(Text& text) override;
};

/// Drops the fraction. For a text that sizes itself to fit, it sets the largest size.
class setFontSize final : public TextAction {
 public:
  Var<float> fontsizeVal;

 private:
  void ActOn(Text& text) override;
};

/// Reads what `setFontSize` sets.
class getFontSize final : public TextAction {
 public:
  Var<float> fontsizeVal;

 private:
  void ActOn(Text& text) override;
};

/// Moves the target to the place `value` among its siblings.
class getsetSibling final : public TargetedAction {
 public:
  Var<int> value;
  /// Moves it by `value` instead.
  bool addSibling = false;
  /// Without `addSibling`: reads its place into `value` instead.
  bool getsibnow = false;
  /// The target as last resolved.
  Handle<Object> go;

 private:
  void OnEnter() override;
};

/// Finishes without a target too, and then leaves `index` alone.
class GetTransformSiblingIndex final : public TargetedAction {
 public:
  Var<int> index;

 private:
  void OnEnter() override;
};

}  // namespace velmix
