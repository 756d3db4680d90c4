/*
 * Turns bitmaps into images for Qt's painter, tinted if asked, and keeps one per bitmap.
 * `owner_less` keys survive the bitmap's end, so a new one at the same address can't match an old
 * entry.
 */
#include "desktop/qt/paint/image_cache.h"

#include "desktop/qt/paint/pixels.h"

namespace velmix {
namespace {

QImage Prepare(const Bitmap& bitmap, Color tint) {
  const QImage::Format format = IsOpaque(bitmap, {0, 0, bitmap.width(), bitmap.height()})
                                    ? QImage::Format_RGB32
                                    : QImage::Format_ARGB32;
  QImage image = View(bitmap, format);
  if (tint != kWhite) {
    const QRgb by = PaintColor(tint).rgb();
    // Rounds to nearest: 200 by 128 gives 25727 / 255 = 100.
    const auto times = [](int level, int factor) { return (level * factor + 127) / 255; };
    for (QRgb& pixel : std::span(reinterpret_cast<QRgb*>(image.bits()), bitmap.pixels().size())) {
      pixel = qRgba(times(qRed(pixel), qRed(by)), times(qGreen(pixel), qGreen(by)),
                    times(qBlue(pixel), qBlue(by)), qAlpha(pixel));
    }
  }
  // Premultiplied last, as the tint applies to plain levels.
  return image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32_Premultiplied) : image;
}

}  // namespace

const QImage& ImageCache::ImageOf(const SharedBitmap& bitmap, Color tint) {
  Entry& entry = entries_[bitmap];
  // Another tint replaces the image, also behind references handed out before.
  if (entry.image.isNull() || entry.tint != tint) entry = {Prepare(*bitmap, tint), tint};
  return entry.image;
}

void ImageCache::DropExpired() {
  std::erase_if(entries_, [](const auto& entry) { return entry.first.expired(); });
}

}  // namespace velmix
