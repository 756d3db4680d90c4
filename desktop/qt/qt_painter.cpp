/*
 * Paints a list of operations into a bitmap with Qt, and leaves fonts and text to a Typesetter.
 * Paint drops the operations that reach no pixel of the target and unites the reaches of the rest.
 * DrawAll then paints them, in the order given, on a Qt worker while the caller waits. It opens a
 * Canvas on the united area alone, follows the changes of clip, and visits each shape with Draw.
 */
#include "desktop/qt/qt_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QThreadPool>
#include <algorithm>
#include <functional>
#include <future>
#include <optional>

#include "desktop/qt/paint/image_cache.h"
#include "desktop/qt/paint/pixels.h"
#include "desktop/qt/paint/reach.h"
#include "desktop/qt/paint/rounded_clip.h"
#include "desktop/qt/paint/typesetter.h"

namespace velmix {
namespace {

// Paints one shape. The painter must already have `toPixels` as its transform and the operation's
// opacity; an image changes both, so DrawAll sets them anew for each operation.
struct Draw {
  QPainter& painter;
  ImageCache& images;
  QTransform toPixels;

  /// The rectangle in the shape's coordinates, moved to whole pixels if it is upright. A hairline keeps one.
  QRectF Sharpened(const Rect& rect) const {
    if (!IsUpright(toPixels)) return ToQt(rect);
    QRect pixels = Snap(toPixels.mapRect(ToQt(rect)));
    // A line from 5.1 to 5.4 snaps to 5 on both sides and would vanish without this.
    pixels.setSize(pixels.size().expandedTo({1, 1}));
    // Back to the shape's coordinates, because the painter applies `toPixels` again.
    return toPixels.inverted().mapRect(QRectF(pixels));
  }

  void operator()(const BoxShape& box) const {
    if (box.rect.empty()) return;
    const QRectF rect = Sharpened(box.rect);
    const double halfSide = std::min(rect.width(), rect.height()) / 2;
    const double radius = std::min<double>(box.radius, halfSide);
    QPainterPath outline;
    outline.addRoundedRect(rect, radius, radius);

    QBrush fill = PaintColor(box.fill);
    if (box.fillBottom) {
      QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
      gradient.setStops({{0, PaintColor(box.fill)}, {1, PaintColor(*box.fillBottom)}});
      fill = gradient;
    }
    if (box.fill.a > 0 || box.fillBottom) painter.fillPath(outline, fill);

    if (box.borderWidth <= 0) return;
    const double scale = std::sqrt(std::abs(toPixels.determinant()));
    // The border is a whole number of pixels, at least one: a width of 1 at scale 1.25 becomes 1
    // pixel, or 0.8 units.
    const double width = std::max(1.0, std::round(box.borderWidth * scale)) / scale;
    const double innerRadius = std::max(0.0, radius - width);
    // Under the path's default odd-even rule the inner rectangle cuts a hole, which leaves a ring.
    // A border that reaches the middle gets no hole and covers the box.
    if (width < halfSide)
      outline.addRoundedRect(rect.adjusted(width, width, -width, -width), innerRadius, innerRadius);
    painter.fillPath(outline, PaintColor(box.border));
  }

  void operator()(const PathShape& shape) const {
    const QPainterPath path = ToQt(shape.path);
    if (shape.fill.a > 0) painter.fillPath(path, PaintColor(shape.fill));
    if (shape.strokeWidth <= 0) return;
    // Qt's own strokes take a coarser road when they are a pixel wide or less.
    QPainterPathStroker stroker(
        QPen(Qt::black, shape.strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Finer than Qt's default, because the outline is made in the shape's coordinates and a large
    // scale would show its coarse steps.
    stroker.setCurveThreshold(0.02);
    painter.fillPath(stroker.createStroke(path), PaintColor(shape.stroke));
  }

  void operator()(const ImageShape& shape) const {
    if (!shape.bitmap || shape.bitmap->pixels().empty() || shape.rect.empty()) return;
    // The tint's alpha goes into the painter's opacity instead, so a fading picture asks the cache
    // for the same image each time.
    const QImage& image = images.ImageOf(shape.bitmap, shape.tint.WithAlpha(1));
    const QRectF rect = Sharpened(shape.rect);
    QTransform map = toPixels;
    map.translate(rect.x(), rect.y()).scale(rect.width() / image.width(), rect.height() / image.height());
    // A picture that lies pixel on pixel is copied exactly, so what is left of rounding errors has to go.
    const auto whole = [](double value) {
      return std::abs(value - std::round(value)) < 1e-6 ? std::round(value) : value;
    };
    painter.setTransform({whole(map.m11()), whole(map.m12()), whole(map.m21()), whole(map.m22()),
                          whole(map.dx()), whole(map.dy())});
    painter.setOpacity(painter.opacity() * shape.tint.a);
    // Upright edges already lie on whole pixels and need no smoothing. The hint is put back for
    // the shapes that follow.
    painter.setRenderHint(QPainter::Antialiasing, !IsUpright(toPixels));
    painter.drawImage(0, 0, image);
    painter.setRenderHint(QPainter::Antialiasing);
  }

  // Not null here: text without outlines has an empty reach, so Paint has left it out.
  void operator()(const TextShape& shape) const { OutlinesOf(shape)->Draw(painter, shape, toPixels); }
};

/// `area` holds all that the operations reach.
void DrawAll(const std::vector<const DrawOp*>& ops, const QRect& area, ImageCache& images, Bitmap& target) {
  // Has to be declared first, so that it is destroyed last: the rounding blends its corners back,
  // the painter ends, and only then does the canvas finish the bitmap.
  Canvas canvas(target, area);
  const QPoint shift = -area.topLeft();
  QPainter painter(&canvas.image());
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  std::optional<Clip> clip;
  std::optional<RoundedClip> rounding;
  for (const DrawOp* op : ops) {
    if (op->clip != clip) {
      clip = op->clip;
      // The old corners have to be blended back before the new clip saves its own, which may
      // overlap them.
      rounding.reset();
      if (clip->radius > 0)
        rounding.emplace(canvas.image(), Snap(ToQt(clip->rounded)).translated(shift), clip->radius);
      // The clip is in canvas pixels, and setClipRect would put it through the last shape's
      // transform.
      painter.resetTransform();
      painter.setClipRect(PixelsOf(*clip).translated(shift));
    }
    const QTransform toPixels = ToQt(op->transform) * QTransform::fromTranslate(shift.x(), shift.y());
    painter.setTransform(toPixels);
    painter.setOpacity(op->opacity);
    std::visit(Draw{painter, images, toPixels}, op->shape);
  }
}

/// Runs `work` and waits for it. On any other thread Qt shares each fill of a few dozen rows out among its
/// workers, and the hundreds of hand-overs in a frame cost many times what the filling does.
void OnQtWorker(const std::function<void()>& work) {
  // Shared because std::function must be copyable and a packaged task is not.
  const auto task = std::make_shared<std::packaged_task<void()>>(work);
  auto done = task->get_future();
  constexpr int kBeforeConversions = 1;
  QThreadPool::globalInstance()->start([task] { (*task)(); }, kBeforeConversions);
  // Also rethrows what `work` threw. Until this returns, the caller's locals that `work` refers to
  // stay alive.
  done.get();
}

}  // namespace

QtPainter::QtPainter(const std::string& resources)
    : typesetter_(std::make_unique<Typesetter>(resources + "/typeface")),
      images_(std::make_unique<ImageCache>()) {}

QtPainter::~QtPainter() = default;

void QtPainter::Paint(std::span<const DrawOp> ops, Bitmap& target) {
  images_->DropExpired();
  std::vector<const DrawOp*> visible;
  QRect area;
  for (const DrawOp& op : ops) {
    // Cut to the target, so that the canvas never wraps memory outside the bitmap.
    const QRect reach = Reach(op) & QRect(0, 0, target.width(), target.height());
    if (reach.isEmpty()) continue;
    visible.push_back(&op);
    area |= reach;
  }
  if (visible.empty()) return;

  OnQtWorker([&] { DrawAll(visible, area, *images_, target); });
}

std::shared_ptr<const ShapedText> QtPainter::ShapeText(const Paragraph& paragraph) {
  return typesetter_->Set(paragraph);
}

Result<FontPtr> QtPainter::LoadFont(std::string name, ByteView file) {
  return typesetter_->LoadFont(std::move(name), file);
}

}  // namespace velmix
