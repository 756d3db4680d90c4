/*
 * Converts planar YUV into opaque RGBA, a vector of pixels at a time. `YuvToRgba` calls the build
 * for the processor's instruction set, `ConvertYuv` chooses the sample type and how many pixels
 * share a chroma sample across, and `ConvertRows` hands each row to `ConvertSpan` piece by piece.
 * The bitmap's size sets the loops, so the planes must cover at least as many pixels.
 */
#include "desktop/media/yuv_to_rgba.h"

// Highway includes this file once for each instruction set, and picks one at run time.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "desktop/media/yuv_to_rgba.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace velmix::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

/// red = luma * Y + black + redCr * (Cr - neutral), and so on, in levels from 0 to 255.
struct YuvFactors {
  explicit YuvFactors(const YuvPicture& picture) {
    // Video range grows with the depth: at 10 bits the step is 4, so black lies at 64 and luma
    // spans 876 values.
    const auto step = static_cast<float>(1 << (picture.depth - 8));
    const auto most = static_cast<float>((1 << picture.depth) - 1);
    const float chroma = 255 / (picture.fullRange ? most : 224 * step);
    const auto [red, blue] = picture.weights;
    luma = 255 / (picture.fullRange ? most : 219 * step);
    // Already scaled to output levels, so that it can be added after the multiplication. At 8
    // bits, Y = 16 gives 18.6 - 18.6 = 0, and Y = 235 gives 273.6 - 18.6 = 255.
    black = picture.fullRange ? 0 : -16 * step * luma;
    neutral = 128 * step;
    redCr = 2 * (1 - red) * chroma;
    blueCb = 2 * (1 - blue) * chroma;
    // Green follows from luma being the weighted sum of the three colours, its own weight being
    // what the other two leave of 1. With weights of 0.299 and 0.114 in full range, `redCr` is
    // 1.402 and this is -1.402 * 0.299 / 0.587 = -0.714.
    greenCr = -redCr * red / (1 - red - blue);
    greenCb = -blueCb * blue / (1 - red - blue);
  }

  float luma, black, neutral, redCr, greenCb, greenCr, blueCb;
};

template <class D, typename Sample>
HWY_INLINE hn::Vec<D> LoadSamples(D d, const Sample* samples) {
  const hn::Rebind<std::int32_t, D> integers;
  return hn::ConvertTo(d, hn::PromoteTo(integers, hn::LoadU(hn::Rebind<Sample, D>(), samples)));
}

/// Converts the pixels of one vector of chroma samples, each of which serves `kShared` of them.
template <int kShared, class D, typename Sample>
HWY_INLINE void ConvertSpan(D d, const YuvFactors& factors, const Sample* y, const Sample* cb,
                            const Sample* cr, std::uint32_t* out) {
  const hn::Rebind<std::uint32_t, D> pixels;
  const auto u = hn::Sub(LoadSamples(d, cb), hn::Set(d, factors.neutral));
  const auto v = hn::Sub(LoadSamples(d, cr), hn::Set(d, factors.neutral));
  const auto black = hn::Set(d, factors.black);
  const auto red = hn::MulAdd(v, hn::Set(d, factors.redCr), black);
  const auto green =
      hn::MulAdd(u, hn::Set(d, factors.greenCb), hn::MulAdd(v, hn::Set(d, factors.greenCr), black));
  const auto blue = hn::MulAdd(u, hn::Set(d, factors.blueCb), black);

  const auto level = [&](hn::Vec<D> luma, hn::Vec<D> offset) HWY_ATTR {
    // Clamped before the colours are packed, since a level below 0 or above 255 would spill into
    // the bits of its neighbours.
    const auto value = hn::MulAdd(luma, hn::Set(d, factors.luma), offset);
    return hn::BitCast(pixels, hn::NearestInt(hn::Min(hn::Max(value, hn::Zero(d)), hn::Set(d, 255.0f))));
  };
  const auto pixel = [&](hn::Vec<D> luma) HWY_ATTR {
    return hn::Or(hn::Or(level(luma, red), hn::ShiftLeft<8>(level(luma, green))),
                  hn::Or(hn::ShiftLeft<16>(level(luma, blue)), hn::Set(pixels, 0xFF000000u)));
  };

  if constexpr (kShared == 1) {
    hn::StoreU(pixel(LoadSamples(d, y)), pixels, out);
  } else {
    const hn::Rebind<std::int32_t, D> integers;
    hn::Vec<hn::Rebind<Sample, D>> left, right;
    // Even pixels go left and odd ones right, so that lane 3 of both, pixels 6 and 7, meets chroma
    // sample 3. The interleaved store puts them back in order.
    hn::LoadInterleaved2(hn::Rebind<Sample, D>(), y, left, right);
    hn::StoreInterleaved2(pixel(hn::ConvertTo(d, hn::PromoteTo(integers, left))),
                          pixel(hn::ConvertTo(d, hn::PromoteTo(integers, right))), pixels, out);
  }
}

template <typename Sample, int kShared>
void ConvertRows(const YuvPicture& picture, Bitmap& bitmap) {
  const YuvFactors factors(picture);
  const hn::ScalableTag<float> many;
  const hn::CappedTag<float, 1> one;
  const int width = bitmap.width();
  const int span = static_cast<int>(hn::Lanes(many)) * kShared;
  for (int row = 0; row < bitmap.height(); ++row) {
    const auto samples = [&](int plane) {
      const std::ptrdiff_t line = plane == 0 ? row : row >> picture.chromaShiftY;
      return reinterpret_cast<const Sample*>(picture.planes[plane] + line * picture.strides[plane]);
    };
    const Sample *y = samples(0), *cb = samples(1), *cr = samples(2);
    auto* out = reinterpret_cast<std::uint32_t*>(bitmap.row(row));
    int x = 0;
    for (; x + span <= width; x += span) {
      ConvertSpan<kShared>(many, factors, y + x, cb + x / kShared, cr + x / kShared, out + x);
    }
    // The rest goes pixel by pixel, so that nothing is read or written past the row's end. With a
    // span of 16 and a width of 21, pixels 16 to 20 come here, and pixel 20 takes chroma sample
    // 10.
    for (; x < width; ++x) ConvertSpan<1>(one, factors, y + x, cb + x / kShared, cr + x / kShared, out + x);
  }
}

void ConvertYuv(const YuvPicture& picture, Bitmap& bitmap) {
  if (picture.depth == 8) {
    (picture.chromaShiftX ? ConvertRows<std::uint8_t, 2> : ConvertRows<std::uint8_t, 1>)(picture, bitmap);
  } else {
    (picture.chromaShiftX ? ConvertRows<std::uint16_t, 2> : ConvertRows<std::uint16_t, 1>)(picture, bitmap);
  }
}

}  // namespace velmix::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace velmix {

HWY_EXPORT(ConvertYuv);

void YuvToRgba(const YuvPicture& picture, Bitmap& bitmap) {
  HWY_DYNAMIC_DISPATCH(ConvertYuv)(picture, bitmap);
}

}  // namespace velmix
#endif
