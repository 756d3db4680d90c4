#pragma once

#include "app/text/title.h"

namespace velmix {

/// The titles on an editor's preview, and the frame with two handles round the selected one, which is the
/// global `mText`. A title that is left empty goes when the selection does.
class TitleBoard final : public Widget {
 public:
  static TitleBoard& AddTo(EditorFrame& frame);

  /// Null if there is none.
  Title* selection() const;
  Signal<Title*> selected;
  /// The user has tapped or dragged a title.
  Signal<> worked;

  /// The new title is selected in the next frame, ready for typing.
  void AddTitle();
  void Select(Title* title);
  void DeleteSelection();
  int titleCount() const { return layer_->childCount(); }

  void Arrange() override;

 private:
  void Start() override;
  void AddHandles();
  /// From the selection's middle to a point on the screen.
  Vec2 ArmTo(Vec2 position) const;

  Handle<EditorFrame> frame_;
  Handle<Object> layer_;
  Handle<Object> backdrop_;
  Handle<Object> outline_;
  Handle<Object> deleteHandle_;
  Handle<Object> turnHandle_;

  /// The selection as it was when the turning handle was pressed.
  struct Grip {
    Vec2 arm;
    float size = 0;
    float rotation = 0;
  } grip_;
};

}  // namespace velmix
