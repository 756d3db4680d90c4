#include "desktop/qt/qt_image_codec.h"

#include <fmt/core.h>

#include <QBuffer>
#include <QIODevice>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>

#include "desktop/image/cut_off.h"
#include "desktop/image/jpeg_markers.h"
#include "desktop/image/png_reader.h"
#include "desktop/image/png_writer.h"

namespace velmix {
namespace {

/// Qt knows more, but some of those have no signature and take any bytes for a picture.
bool IsPictureFormat(const QByteArray& format) {
  constexpr const char* kFormats[] = {"jpeg", "png", "webp", "tiff", "gif", "bmp", "ppm", "pgm", "pbm"};
  return std::ranges::any_of(kFormats, [&](const char* known) { return format == known; });
}

/// Encoders write about ten scans, and those that search for the smallest file a few dozen; giving each of
/// the 64 coefficients of three colours a scan of its own would take 190. A decoder goes through every scan,
/// over the whole picture each time, so a file that repeats one thousands of times takes minutes.
constexpr int kMostJpegScans = 256;

/// The bytes as a file that ends at once when a stop is asked for. The decoders read as they go, a few
/// kilobytes at a time, so a decode under way then ends soon. Not a `QBuffer`, which the JPEG decoder would
/// read whole at the start.
class StoppableBytes final : public QIODevice {
 public:
  StoppableBytes(ByteView file, std::stop_token stop) : file_(file), stop_(std::move(stop)) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }

  qint64 size() const override { return std::ssize(file_); }

 protected:
  qint64 readData(char* data, qint64 most) override {
    if (stop_.stop_requested()) return -1;
    const qint64 count = std::clamp<qint64>(size() - pos(), 0, most);
    std::copy_n(file_.data() + pos(), count, reinterpret_cast<std::uint8_t*>(data));
    return count;
  }
  qint64 writeData(const char* /*data*/, qint64 /*count*/) override { return -1; }

 private:
  ByteView file_;
  std::stop_token stop_;
};

Bitmap BitmapOf(const QImage& image) {
  Bitmap picture({image.width(), image.height()});
  for (int y = 0; y < picture.height(); ++y) {
    std::copy_n(reinterpret_cast<const Rgba*>(image.constScanLine(y)), picture.width(), picture.row(y));
  }
  return picture;
}

QSize Reduced(QSize size, int maxSide) {
  return QSizeF(size).scaled(maxSide, maxSide, Qt::KeepAspectRatio).toSize().expandedTo({1, 1});
}

/// Qt's PNG reader leaves libpng's printer of errors in place, so a stopped decode would speak on the
/// standard error. Scaled as Qt's reader scales.
Result<Bitmap> DecodePng(ByteView file, int maxSide, const std::stop_token& stop) {
  auto picture = ReadPng(file, stop);
  if (!picture || maxSide <= 0 || std::max(picture->width(), picture->height()) <= maxSide) return picture;
  const QImage full(reinterpret_cast<const uchar*>(picture->row(0)), picture->width(), picture->height(),
                    QImage::Format_RGBA8888);
  const QSize reduced = Reduced(full.size(), maxSide);
  return BitmapOf(full.scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_RGBA8888));
}

class BytesReader {
 public:
  explicit BytesReader(ByteView file, std::stop_token stop = {}) : bytes_(file, std::move(stop)) {}

  QImageReader& reader() { return reader_; }

 private:
  StoppableBytes bytes_;
  QImageReader reader_{&bytes_};
};

/// Any of its errors may come of a stop: the bytes end as soon as one is asked for.
Result<Bitmap> DecodeUnlessStopped(ByteView file, int maxSide, const std::stop_token& stop) {
  BytesReader bytes(file, stop);
  QImageReader& reader = bytes.reader();
  reader.setAutoTransform(true);
  if (!IsPictureFormat(reader.format())) return Error{"The file is not a picture"};
  if (IsCutOff(file)) return Error{"The picture is cut off"};
  if (reader.format() == "png") return DecodePng(file, maxSide, stop);
  if (const int scans = reader.format() == "jpeg" ? ReadJpegMarkers(file).scans : 0; scans > kMostJpegScans) {
    return Error{
        fmt::format("The picture is in {} scans, where a picture takes at most {}", scans, kMostJpegScans)};
  }

  const Error damaged{"The picture is damaged or cut off"};
  const QSize size = reader.size();
  if (size.isEmpty()) return damaged;
  if (!Bitmap::CanHold({size.width(), size.height()})) {
    return Error{fmt::format("The picture is too large: {} by {} pixels", size.width(), size.height())};
  }
  if (maxSide > 0 && std::max(size.width(), size.height()) > maxSide)
    reader.setScaledSize(Reduced(size, maxSide));

  QImage image = reader.read();
  image.convertTo(QImage::Format_RGBA8888);
  if (image.isNull()) return damaged;
  return BitmapOf(image);
}

}  // namespace

QtImageCodec::QtImageCodec() {
  constexpr int kDeepestPixelBytes = 8;
  QImageReader::setAllocationLimit(Bitmap::kMaxPixels * kDeepestPixelBytes >> 20);
}

Result<Bitmap> QtImageCodec::Decode(ByteView file, int maxSide, std::stop_token stop) const {
  const Error givenUp{"The decoding was given up"};
  if (stop.stop_requested()) return givenUp;
  auto picture = DecodeUnlessStopped(file, maxSide, stop);
  // Also a picture read whole before the stop: the caller no longer wants it.
  if (stop.stop_requested()) return givenUp;
  return picture;
}

Result<Size> QtImageCodec::ReadSize(ByteView file) const {
  BytesReader bytes(file);
  QImageReader& reader = bytes.reader();
  if (!IsPictureFormat(reader.format())) return Error{"The file is not a picture"};
  if (reader.format() == "png") return ReadPngSize(file);
  const QSize size = reader.size();
  if (size.isEmpty()) return Error{"The picture is damaged or cut off"};
  if (reader.transformation() & QImageIOHandler::TransformationRotate90)
    return Size{size.height(), size.width()};
  return Size{size.width(), size.height()};
}

Result<Bytes> QtImageCodec::EncodePng(const Bitmap& picture) const { return WritePng(picture); }

Result<Bytes> QtImageCodec::EncodeJpeg(const Bitmap& picture, int quality) const {
  const QImage image(picture.bytes().data(), picture.width(), picture.height(), QImage::Format_RGBA8888);
  QBuffer buffer;
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(quality);
  if (!writer.write(image.convertToFormat(QImage::Format_RGBX8888))) {
    return Error{"The picture could not be coded: " + writer.errorString().toStdString()};
  }
  return Bytes(buffer.data().begin(), buffer.data().end());
}

}  // namespace velmix
