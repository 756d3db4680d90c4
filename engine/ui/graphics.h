#pragma once

#include "engine/render/draw_list.h"
#include "engine/ui/widget.h"

// Widgets that only decorate their object.

namespace velmix {

/// Fills its object's rectangle.
class Box final : public Widget {
 public:
  explicit Box(Color color, float radius = 0) : color(color), radius(radius) {}

  Color color;
  /// More than half a side makes that side round.
  float radius;
  /// Makes it a gradient, from the top down to this colour.
  std::optional<Color> colorBottom;
  float borderWidth = 0;
  Color border;
  /// How much of the width is filled, from the left: 0 to 1.
  float fillAmount = 1;

  void Draw(Canvas& canvas) override;
};

/// A border inside the object's edge and over its children, such as marks a selection.
class Outline final : public Widget {
 public:
  Outline(Color color, float width, float radius) : color(color), width(width), radius(radius) {}

  Color color;
  float width;
  float radius;

  void DrawOver(Canvas& canvas) override;
};

/// Cuts off what lies outside its object.
class Mask final : public Widget {
 public:
  explicit Mask(float radius = 0) : radius_(radius) {}

  void Style(Appearance& appearance) const override { appearance.maskRadius = radius_; }

 private:
  float radius_;
};

/// A line drawing on a grid of 24 by 24, in the text form of `ParsePath`.
struct IconDrawing {
  std::string_view stroked;
  std::string_view filled;
};

/// Shows a drawing as large as fits, in the middle of its object.
class Icon final : public Widget {
 public:
  Icon(IconDrawing drawing, Color color) : color(color) { Show(drawing); }

  void Show(IconDrawing drawing);

  Color color;

  void Draw(Canvas& canvas) override;

 private:
  Path stroked_;
  Path filled_;
};

/// An arc that turns for as long as it is in view: something is under way, and nobody knows for how long.
class Spinner final : public Widget {
 public:
  explicit Spinner(Color color) : color_(color) {}

  void Draw(Canvas& canvas) override;

 private:
  Color color_;
};

/// Fades its object in whenever that becomes active.
class FadeIn final : public Widget {
 public:
  void Style(Appearance& appearance) const override;

 private:
  void OnEnable() override;
  void Update() override;

  double since_ = 0;
  float shown_ = 0;
};

}  // namespace velmix
