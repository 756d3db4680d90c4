#include "engine/base/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmix {

float Length(Vec2 vector) { return std::hypot(vector.x, vector.y); }

Rect Rect::Intersect(const Rect& other) const {
  const float left = std::max(x, other.x), top = std::max(y, other.y);
  return {left, top, std::max(0.f, std::min(right(), other.right()) - left),
          std::max(0.f, std::min(bottom(), other.bottom()) - top)};
}

Transform Transform::Rotation(float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  const float cosine = std::cos(radians), sine = std::sin(radians);
  return {cosine, sine, -sine, cosine, 0, 0};
}

Rect Transform::Map(const Rect& rect) const {
  return Rect::Around(Map(rect.centre()), {std::abs(a) * rect.width + std::abs(c) * rect.height,
                                           std::abs(b) * rect.width + std::abs(d) * rect.height});
}

Transform Transform::Inverse() const {
  const float det = a * d - b * c;
  if (det == 0) return {0, 0, 0, 0, -1e9f, -1e9f};
  return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Transform operator*(const Transform& outer, const Transform& inner) {
  const Vec2 origin = outer.Map(Vec2{inner.tx, inner.ty});
  return {outer.a * inner.a + outer.c * inner.b,
          outer.b * inner.a + outer.d * inner.b,
          outer.a * inner.c + outer.c * inner.d,
          outer.b * inner.c + outer.d * inner.d,
          origin.x,
          origin.y};
}

}  // namespace velmix
