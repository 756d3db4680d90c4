#pragma once

#include <string_view>
#include <vector>

#include "engine/base/handle.h"
#include "engine/render/draw_list.h"
#include "engine/ui/input.h"

namespace velmix {

class Engine;
class Object;
class Widget;

/// The engine's side of the window: `Engine::screen()`. The host gives it a size and input, in points, and
/// paints the list that it records. Input is handled at once, and asks for a frame. Main thread only.
///
///     engine.Step();
///     if (screen.Record()) painter.Paint(screen.drawList(), windowPixels);  // at the display's rate at most
class Screen {
 public:
  explicit Screen(Engine& engine) : engine_(engine) {}

  void Resize(Vec2 size, float pixelsPerPoint);
  Vec2 size() const { return size_; }
  float pixelsPerPoint() const { return pixelsPerPoint_; }
  Size pixelSize() const;

  /// Gives every active object its frame. The engine does this in each frame, before the cameras render.
  void LayOut();

  /// Records what the screen shows. False if that is what it showed the last time.
  bool Record();
  const DrawList& drawList() const { return drawList_; }

  /// What the screen shows, painted at its pixel size over black.
  Bitmap Capture();

  void PointerDown(Vec2 position);
  void PointerMove(Vec2 position);
  void PointerUp(Vec2 position);
  /// `distance` is how far the content is to move, in points.
  void Wheel(Vec2 position, Vec2 distance);
  void KeyDown(KeyCode key);
  /// Typed or pasted UTF-8 text, for the widget that has the focus.
  void TextInput(std::string_view text);

  /// The widget that a press there would reach, or null.
  Widget* HitTest(Vec2 position) const;
  /// The part of the object that its ancestors' masks and the screen's edges leave, in points. Empty for an
  /// object that is inactive, transparent or only filmed. Other objects may still cover it.
  Rect VisibleRect(const Object& object) const;

  /// The widget that was pressed last, or was given the focus.
  Widget* focused() const { return focused_.get(); }
  void Focus(Widget* widget);
  /// Whether the focused widget takes text, for the host's input method.
  bool wantsText() const;

 private:
  PointerEvent EventFor(const Widget& widget, Vec2 position) const;
  void OfferDrag(Vec2 position);

  Engine& engine_;
  Vec2 size_{420, 860};
  float pixelsPerPoint_ = 1;
  DrawList drawList_;

  Handle<Widget> pressed_;
  Handle<Widget> focused_;
  Handle<Widget> hovered_;
  Vec2 pressPosition_;
  Vec2 lastPosition_;
  bool dragOffered_ = false;
};

}  // namespace velmix
