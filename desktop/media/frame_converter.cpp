/*
 * Turns a decoded frame into an RGBA bitmap, scaled and, if asked, turned upright. Convert fixes
 * the size before the turn, then fills the bitmap through YuvToRgba when the frame is planar YUV
 * of exactly that size, or through libswscale in Scale otherwise, and turns the result last. The
 * scaler is kept from one call to the next.
 */
#include "desktop/media/frame_converter.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cmath>
#include <optional>

#include "desktop/media/yuv_to_rgba.h"

namespace velmix {
namespace {

bool IsFullRange(const AVFrame& frame) {
  const std::string_view name = av_get_pix_fmt_name(static_cast<AVPixelFormat>(frame.format));
  return frame.color_range == AVCOL_RANGE_JPEG || name.starts_with("yuvj") || name.starts_with("gray");
}

// Red's and blue's shares of luma; green has the rest, 0.7152 for BT.709. An unspecified matrix
// gets the default, the BT.601 weights.
LumaWeights WeightsOf(AVColorSpace matrix) {
  switch (matrix) {
    case AVCOL_SPC_BT709:
      return {0.2126f, 0.0722f};
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL:
      return {0.2627f, 0.0593f};
    case AVCOL_SPC_SMPTE240M:
      return {0.212f, 0.087f};
    case AVCOL_SPC_FCC:
      return {0.30f, 0.11f};
    default:
      return {0.299f, 0.114f};
  }
}

/// The frame as our own kernel takes it, if it is of a kind that it knows: that is, nearly any.
std::optional<YuvPicture> AsYuvPicture(const AVFrame& frame) {
  const AVPixFmtDescriptor& format = *av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame.format));
  const int depth = format.comp[0].depth;
  // The flags must match exactly, which rules out RGB, alpha and big-endian formats; the plane
  // test rules out interleaved chroma such as NV12.
  if (format.flags != AV_PIX_FMT_FLAG_PLANAR || format.nb_components != 3 || format.comp[2].plane != 2 ||
      format.comp[0].shift != 0 || format.log2_chroma_w > 1 || depth < 8 || depth > 16) {
    return std::nullopt;
  }
  return YuvPicture{.planes = {frame.data[0], frame.data[1], frame.data[2]},
                    .strides = {frame.linesize[0], frame.linesize[1], frame.linesize[2]},
                    .depth = depth,
                    .chromaShiftX = format.log2_chroma_w,
                    .chromaShiftY = format.log2_chroma_h,
                    .fullRange = IsFullRange(frame),
                    .weights = WeightsOf(frame.colorspace)};
}

/// The size to convert to, before any turn.
Size StoredSize(const MediaInfo& info, const FrameOptions& options) {
  if (!options.size.empty()) {
    // The requested size is that of the upright picture: 1080 by 1920 at a quarter turn is
    // converted as 1920 by 1080.
    const bool swapped = options.upright && info.rotation % 180 != 0;
    return swapped ? Size{options.size.height, options.size.width} : options.size;
  }
  const int longest = std::max(info.size.width, info.size.height);
  if (options.maxSide <= 0 || longest <= options.maxSide) return info.size;
  const auto scaled = [&](int side) {
    // With maxSide 1000, 4000 by 3000 becomes 1000 by 750, and a side that would round to 0 stays
    // 1.
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(side) * options.maxSide / longest)));
  };
  return {scaled(info.size.width), scaled(info.size.height)};
}

Bitmap Turned(Bitmap bitmap, int clockwise) {
  // Pixels lie row by row, so reversing them all flips both rows and columns.
  if (clockwise == 180) std::ranges::reverse(bitmap.pixels());
  if (clockwise % 180 == 0) return bitmap;
  // In bands, so that the column that is read stays in the cache.
  constexpr int kBand = 32;
  Bitmap turned({bitmap.height(), bitmap.width()});
  for (int left = 0; left < turned.width(); left += kBand) {
    const int right = std::min(left + kBand, turned.width());
    for (int y = 0; y < turned.height(); ++y) {
      for (int x = left; x < right; ++x) {
        // For 90 the bottom left pixel comes to the top left, and for 270 the top right one.
        turned.at(x, y) =
            clockwise == 90 ? bitmap.at(y, bitmap.height() - 1 - x) : bitmap.at(bitmap.width() - 1 - y, x);
      }
    }
  }
  return turned;
}

}  // namespace

Result<Bitmap> FrameConverter::Convert(const AVFrame& frame, const MediaInfo& info,
                                       const FrameOptions& options) {
  Bitmap bitmap(StoredSize(info, options));
  // A frame whose own size differs from info.size is scaled too, so the bitmap's size depends on
  // info and options alone.
  if (const auto picture = AsYuvPicture(frame); picture && bitmap.size() == Size{frame.width, frame.height}) {
    YuvToRgba(*picture, bitmap);
  } else if (auto scaled = Scale(frame, bitmap); !scaled) {
    return scaled.error();
  }
  return Turned(std::move(bitmap), options.upright ? info.rotation : 0);
}

Result<> FrameConverter::Scale(const AVFrame& frame, Bitmap& bitmap) {
  // Without the last two, colours come out up to three levels too dark.
  constexpr int kFlags = SWS_BILINEAR | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT;
  // sws_getCachedContext reuses or frees the context it is given, so ownership is released to it
  // first.
  scaler_.reset(sws_getCachedContext(scaler_.release(), frame.width, frame.height,
                                     static_cast<AVPixelFormat>(frame.format), bitmap.width(),
                                     bitmap.height(), AV_PIX_FMT_RGBA, kFlags, nullptr, nullptr, nullptr));
  if (!scaler_) return Error{"The video's pixel format is not supported."};
  constexpr int kUnchanged = 1 << 16;
  const int* matrix = sws_getCoefficients(frame.colorspace);
  // Set at each call, since a reused context may carry the last frame's matrix and range. The
  // output is full range, and 1 << 16 is 1.0 in fixed point for contrast and saturation.
  sws_setColorspaceDetails(scaler_.get(), matrix, IsFullRange(frame), matrix, 1, 0, kUnchanged, kUnchanged);

  // The scaler may write past the end of a row: into the next one, which follows, or into the bitmap's slack.
  std::uint8_t* const planes[4] = {bitmap.bytes().data()};
  const int strides[4] = {bitmap.width() * static_cast<int>(sizeof(Rgba))};
  const int code = sws_scale(scaler_.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
  return code < 0 ? LibavError("The picture can't be converted", code) : Result<>();
}

}  // namespace velmix
