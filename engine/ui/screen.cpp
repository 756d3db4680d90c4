/*
 * Lays out and records the tree of objects, and hands input to its widgets. A press goes to the
 * widget in front that takes the pointer, and later moves stay with it until the release, unless a
 * widget above it takes over the drag. Keys and text go to the focused widget. Any handler may
 * remove or deactivate widgets, so the ones remembered between events are held in handles and
 * tested with `IfActive` before most uses.
 */
#include "engine/ui/screen.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/render/canvas.h"
#include "engine/render/painter.h"
#include "engine/ui/layout.h"

namespace velmix {
namespace {

/// A press that moves further than this, in points, is a drag.
constexpr float kDragThreshold = 6;

bool IsSeen(const Object& object, const Appearance& appearance) {
  return object.activeSelf() && appearance.opacity > 0 && !appearance.offScreen;
}

/// `point` is in the object's coordinates.
Widget* Hit(const Object& object, Vec2 point) {
  const Appearance appearance = AppearanceOf(object);
  const bool inside = object.bounds().Contains(point);
  // Only a mask limits the children to the object's bounds. Without one, a child that sticks out
  // can still be hit, so being outside does not end the search.
  if (!IsSeen(object, appearance) || (appearance.maskRadius && !inside)) return nullptr;
  // Backwards, because later children lie in front.
  for (int i = object.childCount(); i-- > 0;) {
    const Object& child = object.child(i);
    if (Widget* hit = Hit(child, child.ToParent().Inverse().Map(point))) return hit;
  }
  Widget* hit = nullptr;
  ForEachWidget(object, [&](Widget& widget) {
    // No early end: of several takers on one object, the last wins.
    if (inside && widget.TakesPointer()) hit = &widget;
  });
  return hit;
}

/// The widget itself, and then those of its object and of each object above.
std::vector<Widget*> UpwardsFrom(Widget* first) {
  if (!first) return {};
  std::vector<Widget*> widgets{first};
  for (const Object* object = &first->object(); object; object = object->parent()) {
    ForEachWidget(*object, [&](Widget& widget) {
      if (&widget != first) widgets.push_back(&widget);
    });
  }
  return widgets;
}

// An object's widgets come before those of its children, so the end of the list is what lies in
// front.
void CollectSeen(const Object& object, std::vector<Widget*>& backToFront) {
  if (!IsSeen(object, AppearanceOf(object))) return;
  ForEachWidget(object, [&](Widget& widget) { backToFront.push_back(&widget); });
  for (const auto& child : object.children()) CollectSeen(*child, backToFront);
}

Widget* IfActive(const Handle<Widget>& widget) { return widget && widget->active() ? widget.get() : nullptr; }

/// A handler's exception ends that one event.
template <typename Handling>
void Dispatch(Engine& engine, Handling&& handling) {
  LogExceptions("An input handler", handling);
  engine.RequestFrame();
}

}  // namespace

void Screen::Resize(Vec2 size, float pixelsPerPoint) {
  size_ = size;
  pixelsPerPoint_ = pixelsPerPoint;
  LayOut();
  engine_.RequestFrame();
}

Size Screen::pixelSize() const {
  const auto pixels = [this](float points) {
    // At least one pixel a side, even for a window of size 0.
    return std::max(1, static_cast<int>(std::lround(points * pixelsPerPoint_)));
  };
  return {pixels(size_.x), pixels(size_.y)};
}

void Screen::LayOut() {
  // The root has no parent to place it, so its frame is set here, and everything below follows
  // from it.
  engine_.root().frame = Rect::Of({}, size_);
  LogExceptions("The layout", [this] { LayOutBelow(engine_.root()); });
}

bool Screen::Record() {
  LayOut();  // input, and the routines at the end of the frame, have run since the frame's own
  bool changed = false;
  // If recording throws, the last list stays and the result is false.
  LogExceptions("Drawing", [&] {
    DrawList shapes = Canvas::Record(engine_.root(), pixelSize());
    changed = shapes != drawList_;
    drawList_ = std::move(shapes);
  });
  return changed;
}

Bitmap Screen::Capture() {
  // Leaves `drawList_` alone, so a capture does not affect whether the next `Record` reports a
  // change.
  LayOut();
  Bitmap picture(pixelSize(), Rgba{});
  engine_.painter().Paint(Canvas::Record(engine_.root(), pixelSize()), picture);
  return picture;
}

void Screen::PointerDown(Vec2 position) {
  Dispatch(engine_, [&] {
    // A second press without a release between them cancels the first.
    if (Widget* unreleased = std::exchange(pressed_, nullptr).get()) unreleased->OnPointerCancel();
    pressPosition_ = lastPosition_ = position;
    dragOffered_ = false;
    pressed_ = HitTest(position);
    // A press on nothing passes null, which is how a tap elsewhere ends the editing of a field.
    // The `OnDeselect` that this calls may deactivate the pressed widget, hence the test on the
    // next line.
    Focus(pressed_.get());
    if (Widget* widget = IfActive(pressed_)) widget->OnPointerDown(EventFor(*widget, position));
  });
}

void Screen::PointerMove(Vec2 position) {
  Dispatch(engine_, [&] {
    // This may put another widget into `pressed_`, so it is looked up again below.
    if (IfActive(pressed_)) OfferDrag(position);
    if (Widget* widget = IfActive(pressed_)) return widget->OnPointerMove(EventFor(*widget, position));

    Widget* over = HitTest(position);
    if (over == hovered_.get()) return;
    if (hovered_) hovered_->OnHover(false);
    hovered_ = over;
    if (over) over->OnHover(true);
  });
  // Outside the handler, so that it also runs after an early return or an exception. It has to
  // come last, as `EventFor` measures `delta` from the old value.
  lastPosition_ = position;
}

void Screen::PointerUp(Vec2 position) {
  Dispatch(engine_, [&] {
    // The light comes back with the next move, so a tap leaves no mark where there is no pointer.
    if (Widget* hovered = std::exchange(hovered_, nullptr).get()) hovered->OnHover(false);
    // Cleared before the call, so the press is over even if the handler throws.
    if (Widget* widget = IfActive(std::exchange(pressed_, nullptr))) {
      widget->OnPointerUp(EventFor(*widget, position));
    }
  });
}

void Screen::Wheel(Vec2 position, Vec2 distance) {
  Dispatch(engine_, [&] {
    const auto widgets = UpwardsFrom(HitTest(position));
    // Most wheels only turn one way, and have to move a row as well.
    for (const Vec2 way : {distance, Vec2{distance.y, distance.x}}) {
      // All the widgets are asked about the real direction before any is asked about the swapped
      // one. A column around a row thus gets an upright turn first, and the row gets it only if
      // nobody else wants it.
      if (std::ranges::any_of(widgets, [&](Widget* widget) { return widget->OnWheel(way); })) return;
    }
  });
}

void Screen::KeyDown(KeyCode key) {
  Dispatch(engine_, [&] {
    Widget* focus = IfActive(focused_);
    // Escape that the focused widget leaves goes to `OnBack`, from the front backwards, until one
    // takes it.
    if ((focus && focus->OnKey(key)) || key != KeyCode::kEscape) return;
    std::vector<Widget*> widgets;
    CollectSeen(engine_.root(), widgets);
    while (!widgets.empty() && !widgets.back()->OnBack()) widgets.pop_back();
  });
}

void Screen::TextInput(std::string_view text) {
  Dispatch(engine_, [&] {
    if (wantsText()) focused_->OnText(text);
  });
}

Widget* Screen::HitTest(Vec2 position) const { return Hit(engine_.root(), position); }

Rect Screen::VisibleRect(const Object& object) const {
  // The walk starts at the object itself, so its own mask and opacity count too.
  Rect visible = object.ToScreen().Map(object.bounds()).Intersect(Rect::Of({}, size_));
  for (const Object* above = &object; above; above = above->parent()) {
    const Appearance appearance = AppearanceOf(*above);
    if (!IsSeen(*above, appearance)) return {};
    if (appearance.maskRadius) visible = visible.Intersect(above->ToScreen().Map(above->bounds()));
  }
  return visible;
}

void Screen::Focus(Widget* widget) {
  // The new focus is in place before the old widget hears of it, so an `OnDeselect` that moves the
  // focus again has the last word.
  Widget* before = std::exchange(focused_, widget).get();
  if (before && before != widget) before->OnDeselect();
}

bool Screen::wantsText() const { return IfActive(focused_) && focused_->TakesText(); }

PointerEvent Screen::EventFor(const Widget& widget, Vec2 position) const {
  return {.position = position,
          .local = widget.object().ToScreen().Inverse().Map(position),
          .delta = position - lastPosition_,
          .travel = position - pressPosition_};
}

void Screen::OfferDrag(Vec2 position) {
  const Vec2 travel = position - pressPosition_;
  // One offer for each press: a travel of {3, 4} is 5 long and still a tap, {4, 5} is about 6.4
  // and a drag.
  if (dragOffered_ || Length(travel) < kDragThreshold) return;
  dragOffered_ = true;

  const auto widgets = UpwardsFrom(pressed_.get());
  const auto taker = std::ranges::find_if(widgets, [&](Widget* widget) { return widget->TakesDrag(travel); });
  // The first in the list is the pressed widget itself, which simply keeps a drag that it wants.
  if (taker == widgets.end() || taker == widgets.begin()) return;
  // The old widget is cancelled, so it gets no release. The new one then starts from the original
  // press, not from here, so the way already travelled counts in its next move.
  std::exchange(pressed_, *taker)->OnPointerCancel();
  (*taker)->OnPointerDown(EventFor(**taker, pressPosition_));
}

}  // namespace velmix
