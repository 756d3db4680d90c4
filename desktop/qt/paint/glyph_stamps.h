#pragma once

#include <QImage>
#include <QPainterPath>
#include <QTransform>
#include <map>
#include <tuple>

class QPainter;

namespace velmix {

/// Pictures of one text's glyphs, for a text whose characters move or fade from frame to frame. Copying a
/// picture costs a fraction of filling an outline. A glyph is placed to the nearest quarter of a pixel.
class GlyphStamps {
 public:
  /// Draws the outline of the text's glyph number `glyph` at the painter's opacity. The pictures are kept for
  /// as long as `toPixels` changes in nothing but its translation.
  void Draw(QPainter& painter, int glyph, const QPainterPath& outline, const QTransform& toPixels,
            const QColor& color);

 private:
  struct Stamp {
    QImage image;
    QPoint offset;
  };

  QTransform scale_;
  /// By glyph, by quarter of a pixel across and down, and by colour.
  std::map<std::tuple<int, int, int, QRgb>, Stamp> stamps_;
  qsizetype bytes_ = 0;
};

}  // namespace velmix
