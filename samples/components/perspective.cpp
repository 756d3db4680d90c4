/*
 * Paints upright quads in perspective on the CPU, column by column, into a bitmap that is drawn
 * like any picture. Subclasses only say where their quads stand on the ground plan, with their yaw
 * already applied. `Draw` compares these with the quads it painted last, and paints anew only if
 * they or the size differ.
 */
#include "samples/components/perspective.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"

namespace velmix::Vantrel::Sample {

namespace {

constexpr std::array<std::string_view, 4> kWallNames = {"_FrontTex", "_RightTex", "_BackTex", "_LeftTex"};
constexpr Color kBareWall = Color::Hex(0x23304A);
/// Of a quad that has no picture to give it a shape.
constexpr float kAspect = 16.0f / 9;

SharedBitmap PictureOf(const TexturePtr& texture) { return texture ? texture->bitmap() : nullptr; }

/// Bilinear, at fractions of the picture's sides.
Color SampleAt(const Bitmap& picture, Vec2 where) {
  // Gives the two neighbouring pixels along one side and the share of the second. Pixel centres
  // lie at halves, hence the 0.5: the middle of a side of 4 is at 1.5, so pixels 1 and 2 count
  // half each. The clamps repeat the outermost pixel at the borders.
  const auto split = [](float fraction, int side) {
    const float at =
        std::clamp(fraction * static_cast<float>(side) - 0.5f, 0.0f, static_cast<float>(side - 1));
    return std::tuple(static_cast<int>(at), std::min(static_cast<int>(at) + 1, side - 1),
                      at - std::floor(at));
  };
  const auto [left, right, across] = split(where.x, picture.width());
  const auto [top, bottom, down] = split(where.y, picture.height());
  Color sum;
  for (const auto& [pixel, weight] : {std::pair(picture.at(left, top), (1 - across) * (1 - down)),
                                      std::pair(picture.at(right, top), across * (1 - down)),
                                      std::pair(picture.at(left, bottom), (1 - across) * down),
                                      std::pair(picture.at(right, bottom), across * down)}) {
    sum.r += static_cast<float>(pixel.r) * weight / 255;
    sum.g += static_cast<float>(pixel.g) * weight / 255;
    sum.b += static_cast<float>(pixel.b) * weight / 255;
  }
  return sum;
}

std::uint8_t Byte(float share) { return static_cast<std::uint8_t>(std::clamp(share, 0.0f, 1.0f) * 255); }

}  // namespace

void PerspectiveView::Draw(Canvas& canvas) {
  const Vec2 pixels = object().size() * canvas.pixelsPerUnit();
  const Size size{static_cast<int>(pixels.x), static_cast<int>(pixels.y)};
  if (!Bitmap::CanHold(size)) return;
  if (auto quads = Quads(); !view_ || view_->size() != size || quads != painted_) {
    Bitmap view(size, Rgba{0, 0, 0, 0});
    for (const Quad& quad : quads) Paint(quad, view);
    view_ = Share(std::move(view));
    painted_ = std::move(quads);
  }
  canvas.Draw(ImageShape{.bitmap = view_, .rect = object().bounds()});
}

void PerspectiveView::Paint(const Quad& quad, Bitmap& view) {
  const auto width = static_cast<float>(view.width()), middle = static_cast<float>(view.height()) / 2;
  const Vec2 edge = quad.right - quad.left;
  for (int x = 0; x < view.width(); ++x) {
    // An upright quad has one depth in each column: where the column's ray meets its edge on the ground plan.
    const float ray = (static_cast<float>(x) + 0.5f) / width - 0.5f;
    // Solves left.x + along * edge.x = ray * (left.y + along * edge.y). For an edge from (-0.5,
    // 1.25) to (0.5, 1.25), ray 0 gives 0.5, the middle of the quad.
    const float along = (ray * quad.left.y - quad.left.x) / (edge.x - ray * edge.y);
    const float depth = quad.left.y + along * edge.y;
    // Negated so that NaN, which a quad seen exactly edge-on can give, is skipped as well.
    if (!(along >= 0 && along <= 1 && depth > 0)) continue;

    // In pixels. A height of 0.5625 at a depth of 1.25 fills 0.45 of the view's width, which is
    // 360 of 800.
    const float shownHeight = quad.height / depth * width;
    for (int y = 0; y < view.height(); ++y) {
      const float fromMiddle = static_cast<float>(y) + 0.5f - middle;
      // Softens the upper and lower edge over one pixel: a pixel whose centre lies on the edge
      // gets half. Further in it exceeds 1, and `Byte` clamps it.
      const float cover = shownHeight / 2 - std::abs(fromMiddle) + 0.5f;
      if (cover <= 0) continue;
      const Color ink =
          quad.picture ? SampleAt(*quad.picture, {along, 0.5f + fromMiddle / shownHeight}) : kWhite;
      // Replaces what was there, with no test of depth, which is why quads must not hide each
      // other.
      view.at(x, y) = {Byte(ink.r * quad.color.r), Byte(ink.g * quad.color.g), Byte(ink.b * quad.color.b),
                       Byte(cover)};
    }
  }
}

std::vector<PerspectiveView::Quad> QuadRenderer::Quads() const {
  // The quad is one unit wide, so turning brings no end of it nearer than 1.25 - 0.5 = 0.75,
  // always in front of the eye.
  const Vec2 centre{0, 1.25f}, half = Transform::Rotation(yaw).Map(Vec2{0.5f, 0});
  const float aspect = mainTexture ? mainTexture->size().aspect() : kAspect;
  return {{centre - half, centre + half, 1 / aspect, PictureOf(mainTexture), color}};
}

void Skybox::SetTexture(std::string_view name, TexturePtr texture) {
  // An unknown name gives index 4, at which `at` throws.
  walls_.at(std::ranges::find(kWallNames, name) - kWallNames.begin()) = std::move(texture);
}

std::vector<PerspectiveView::Quad> Skybox::Quads() const {
  // Halves the walls sideways, so that at yaw 0 the front wall runs from -0.5 to 0.5 at depth 1
  // and just fills the width.
  constexpr Vec2 kWideAngle{0.5f, 1};
  std::vector<Quad> quads;
  for (const TexturePtr& wall : walls_) {
    // The number of quads so far is the index of this wall, a quarter turn from the one before.
    const Transform turn = Transform::Rotation(yaw - 90 * static_cast<float>(quads.size()));
    const SharedBitmap picture = PictureOf(wall);
    quads.push_back({turn.Map(Vec2{-1, 1}) * kWideAngle, turn.Map(Vec2{1, 1}) * kWideAngle, 1 / kAspect,
                     picture, picture ? kWhite : kBareWall});
  }
  return quads;
}

}  // namespace velmix::Vantrel::Sample
