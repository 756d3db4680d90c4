#pragma once

#include <QImage>
#include <array>

namespace velmix {

/// Rounds the corners of whatever is painted into a rectangle of `canvas` during its lifetime: it keeps what
/// the corners held, and blends that back in at the end. Qt's own clip to a path is slow and has a jagged
/// edge.
class RoundedClip {
 public:
  RoundedClip(QImage& canvas, const QRect& rect, double radius);
  RoundedClip(const RoundedClip&) = delete;
  RoundedClip& operator=(const RoundedClip&) = delete;
  ~RoundedClip();

 private:
  struct Corner {
    QRect area;
    QPointF arcCentre;
    QImage before;
  };

  void Restore(const Corner& corner);

  QImage& canvas_;
  double radius_;
  std::array<Corner, 4> corners_;
};

}  // namespace velmix
