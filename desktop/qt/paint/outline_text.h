#pragma once

#include <QImage>
#include <QPainterPath>
#include <QTransform>
#include <vector>

#include "desktop/qt/paint/glyph_stamps.h"
#include "engine/render/draw_list.h"

class QPainter;

namespace velmix {

/// A glyph's look, about its origin on the baseline, in layout units.
struct GlyphFigure {
  QPainterPath outline;
  /// In place of an outline, for emoji. It covers `bounds`.
  QImage picture;
  QRectF bounds;
};

/// A shaped paragraph as the outlines of its glyphs, so that it is the same drawing at every scale and angle.
class OutlineText final : public ShapedText {
 public:
  struct Glyph {
    GlyphFigure figure;
    QPointF origin;
    std::optional<Color> color;
    /// The character that it is part of, and the point which that turns about.
    int character = 0;
    QPointF pivot;
  };

  struct CaretStop {
    int offset;
    Rect rect;
  };

  struct Content {
    /// Glyphs are measured in layout units. This many of the paragraph's units make one.
    double unit = 1;
    std::vector<Glyph> glyphs;
    /// By offset, and never empty.
    std::vector<CaretStop> stops;
    Vec2 size;
    int characterCount = 0;
  };

  explicit OutlineText(Content content);

  Vec2 size() const override { return content_.size; }
  int characterCount() const override { return content_.characterCount; }
  Rect Caret(int offset) const override;
  int OffsetAt(Vec2 point) const override;

  /// `toPixels` maps the shape's coordinates. Both are for a shape whose text this is.
  QRectF PixelBounds(const TextShape& shape, const QTransform& toPixels) const;
  void Draw(QPainter& painter, const TextShape& shape, const QTransform& toPixels) const;

 private:
  /// The text as it was last drawn at rest, which scrolling only has to copy.
  struct Stamp {
    QTransform scale;
    Color color;
    QImage image;
    QPoint offset;
  };

  QTransform LayoutToPixels(const TextShape& shape, const QTransform& toPixels) const;
  QTransform GlyphToPixels(const Glyph& glyph, const TextShape& shape,
                           const QTransform& layoutToPixels) const;
  void DrawGlyphs(QPainter& painter, const TextShape& shape, const QTransform& layoutToPixels,
                  GlyphStamps* stamps) const;

  Content content_;
  QRectF inkBounds_;
  /// The last two, since a text with a shadow is drawn in two colours by turns.
  mutable Stamp stamp_;
  mutable Stamp stampBefore_;
  mutable GlyphStamps glyphStamps_;
};

/// Null for a text that this painter has not set.
inline const OutlineText* OutlinesOf(const TextShape& shape) {
  return dynamic_cast<const OutlineText*>(shape.text.get());
}

}  // namespace velmix
