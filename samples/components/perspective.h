#pragma once

#include <array>

#include "engine/image/texture.h"
#include "engine/ui/widget.h"

namespace velmix::Vantrel::Sample {

/// Shows upright quads in perspective within its object, which is all the depth that the samples need.
class PerspectiveView : public Widget {
 public:
  /// Degrees about the vertical axis.
  float yaw = 0;

  void Draw(Canvas& canvas) final;

 protected:
  /// The eye is at the origin and looks along y of the ground plan. The view is one unit wide at a depth of
  /// one.
  struct Quad {
    Vec2 left;
    Vec2 right;
    float height;
    /// Multiplied by `color`. Without one the quad is plain.
    SharedBitmap picture;
    Color color;

    friend bool operator==(const Quad&, const Quad&) = default;
  };

  /// They must not hide each other.
  virtual std::vector<Quad> Quads() const = 0;

 private:
  static void Paint(const Quad& quad, Bitmap& view);

  std::vector<Quad> painted_;
  SharedBitmap view_;
};

/// A quad in front of the eye, which turns about its middle.
class QuadRenderer final : public PerspectiveView {
 public:
  TexturePtr mainTexture;
  Color color = kWhite;

 private:
  std::vector<Quad> Quads() const override;
};

/// Four walls around the eye, which turns among them.
class Skybox final : public PerspectiveView {
 public:
  /// "_FrontTex", "_RightTex", "_BackTex" or "_LeftTex". Any other name throws.
  void SetTexture(std::string_view name, TexturePtr texture);

 private:
  std::vector<Quad> Quads() const override;

  std::array<TexturePtr, 4> walls_;
};

}  // namespace velmix::Vantrel::Sample
