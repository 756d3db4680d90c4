/*
 * Draws simple shapes from the object's last layout, and fades objects in. Whatever moves by
 * itself asks for another frame each time, and so keeps the engine drawing only as long as it
 * needs to.
 */
#include "engine/ui/graphics.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/render/canvas.h"
#include "engine/render/path_text.h"

namespace velmix {
namespace {

constexpr float kIconGrid = 24;
constexpr float kIconStroke = 1.8f;
constexpr double kFadeSeconds = 0.14;

// Half the shorter side is the limit: a radius of 12 on a 100 by 16 box becomes 8.
float RadiusThatFits(float radius, const Rect& rect) {
  return std::min(radius, std::min(rect.width, rect.height) / 2);
}

Path Mapped(Path path, const Transform& transform) {
  for (PathSegment& segment : path) {
    for (Vec2& point : segment.points) point = transform.Map(point);
  }
  return path;
}

}  // namespace

void Box::Draw(Canvas& canvas) {
  Rect rect = object().bounds();
  // Cut from the right before the radius is fitted, so a nearly empty bar gets smaller corners.
  rect.width *= std::clamp(fillAmount, 0.f, 1.f);
  if (rect.empty() || (color.a == 0 && !colorBottom && borderWidth == 0)) return;
  canvas.Draw(BoxShape{rect, RadiusThatFits(radius, rect), color, colorBottom, borderWidth, border});
}

void Outline::DrawOver(Canvas& canvas) {
  const Rect rect = object().bounds();
  canvas.Draw(
      BoxShape{.rect = rect, .radius = RadiusThatFits(radius, rect), .borderWidth = width, .border = color});
}

void Icon::Show(IconDrawing drawing) {
  stroked_ = ParsePath(drawing.stroked);
  filled_ = ParsePath(drawing.filled);
}

void Icon::Draw(Canvas& canvas) {
  const float scale = std::min(object().size().x, object().size().y) / kIconGrid;
  // The grid is centred in the object: 48 by 60 gives a scale of 2 and a corner at (0, 6).
  const Vec2 corner = Rect::Around(object().bounds().centre(), Vec2{kIconGrid, kIconGrid} * scale).origin();
  const Transform place = Transform::Translation(corner) * Transform::Scaling({scale, scale});
  if (!filled_.empty()) canvas.Draw(PathShape{Mapped(filled_, place), color, color, kIconStroke * scale});
  if (!stroked_.empty())
    canvas.Draw(PathShape{Mapped(stroked_, place), kTransparent, color, kIconStroke * scale});
}

void Spinner::Draw(Canvas& canvas) {
  const float side = std::min(object().size().x, object().size().y);
  // One turn a second. The remainder is taken in double, so a long running time costs no
  // smoothness.
  const auto angle = static_cast<float>(std::fmod(engine().time(), 1.0) * 360);
  PathShape arc{.stroke = color_, .strokeWidth = side / 9};
  // The radius runs to the middle of the stroke, which keeps its outer edge inside: a side of 36
  // gives a stroke of 4 and a radius of 16.
  AppendArc(arc.path, object().bounds().centre(), (side - arc.strokeWidth) / 2, angle, angle + 270);
  canvas.Draw(std::move(arc));
  engine().RequestFrame();
}

void FadeIn::Style(Appearance& appearance) const { appearance.opacity *= shown_; }

// Starts the fade afresh whenever the object is shown again.
void FadeIn::OnEnable() {
  since_ = engine().time();
  shown_ = 0;
}

void FadeIn::Update() {
  // The clamp below ends at exactly 1, so this comparison holds and frames are no longer
  // requested.
  if (shown_ == 1) return;
  // Never quite invisible, so that it takes the pointer from its first frame on.
  shown_ = static_cast<float>(std::clamp((engine().time() - since_) / kFadeSeconds, 0.1, 1.0));
  engine().RequestFrame();
}

}  // namespace velmix
