/*
 * Walks a tree of objects, depth first, and gathers what their widgets draw as ops in target
 * pixels. RecordPart sets up the list, transform and clip; DrawTree then hands copies of the
 * canvas down, each with its own transform, a clip that can only shrink and the opacities
 * multiplied.
 */
#include "engine/render/canvas.h"

#include "engine/ui/widget.h"

namespace velmix {
namespace {

/// How far a widget may draw beyond its object and still be seen when the object is out of view.
constexpr Insets kOverhang = Insets::All(-24);

}  // namespace

DrawList Canvas::Record(const Object& object, Size target) { return RecordPart(object, object, target); }

DrawList Canvas::RecordPart(const Object& object, const Object& part, Size target) {
  DrawList list;
  // The object's size is a divisor below, so an empty one must not get there.
  if (object.bounds().empty() || !part.activeInHierarchy()) return list;
  const Vec2 pixels{static_cast<float>(target.width), static_cast<float>(target.height)};
  Transform toObject;
  // Climbs from the part to `object`, which must be among its ancestors or the part itself. Only
  // transforms are gathered: masks and opacity of the objects in between do not count.
  for (const Object* step = &part; step != &object; step = step->parent())
    toObject = step->ToParent() * toObject;
  Canvas canvas;
  canvas.list_ = &list;
  canvas.transform_ = Transform::Scaling({pixels.x / object.size().x, pixels.y / object.size().y}) * toObject;
  canvas.clip_.bounds = Rect::Of({}, pixels);
  DrawTree(canvas, part);
  return list;
}

Vec2 Canvas::pixelsPerUnit() const {
  return {Length({transform_.a, transform_.b}), Length({transform_.c, transform_.d})};
}

void Canvas::DrawTree(Canvas canvas, const Object& object) {
  const Appearance appearance = AppearanceOf(object);
  canvas.opacity_ *= appearance.opacity;
  if (canvas.opacity_ <= 0) return;

  if (appearance.maskRadius) {
    const Rect pixels = canvas.transform_.Map(object.bounds());
    canvas.clip_.bounds = canvas.clip_.bounds.Intersect(pixels);
    if (canvas.clip_.bounds.empty()) return;
    if (*appearance.maskRadius > 0) {
      // A clip holds one rounded rectangle, so an inner rounded mask replaces an outer one, whose
      // bounds still apply.
      canvas.clip_.rounded = pixels;
      canvas.clip_.radius = *appearance.maskRadius * canvas.pixelsPerUnit().x;
    }
  }

  const Rect reach = canvas.transform_.Map(object.bounds().Inset(kOverhang));
  const bool inView = !reach.Intersect(canvas.clip_.bounds).empty();
  // Being out of view skips only the object's own widgets, as its children may lie outside its
  // rectangle.
  if (inView) ForEachWidget(object, [&](Widget& widget) { widget.Draw(canvas); });
  for (const auto& child : object.children()) {
    if (!child->activeSelf() || AppearanceOf(*child).offScreen) continue;
    Canvas inner = canvas;
    inner.transform_ = canvas.transform_ * child->ToParent();
    DrawTree(inner, *child);
  }
  if (inView) ForEachWidget(object, [&](Widget& widget) { widget.DrawOver(canvas); });
}

}  // namespace velmix
