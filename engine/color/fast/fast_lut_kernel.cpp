#include "engine/color/fast/fast_lut_kernel.h"

#include <algorithm>

// Highway compiles this file once for each instruction set.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/color/fast/fast_lut_kernel.cpp"
#include <hwy/foreach_target.h>

#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace velmix::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET == HWY_SCALAR || HWY_HAVE_SCALABLE

// The kernel below needs vectors of a known size, with room for two channels of a pixel.
void GradePixels(const Lut& lut, const Rgba* in, std::size_t count, Rgba* out) {
  ReferenceLutKernel().Grade(lut, {in, count}, out);
}

#else

// A 32-bit lane is a pixel. For arithmetic it is split into two vectors of 16-bit halves, in which full scale
// is 255 * 256. A level's distance between two lattice points is a whole number of 255ths, so the first
// interpolation is exact, and all that follows loses less than a tenth of a level.

constexpr hn::ScalableTag<std::uint32_t> kPixels;
constexpr hn::Repartition<std::uint16_t, decltype(kPixels)> kHalves;
constexpr std::size_t kLanes = hn::MaxLanes(kPixels);
using Pixels = hn::Vec<decltype(kPixels)>;
using Halves = hn::Vec<decltype(kHalves)>;

/// Pixels are located this many at a time before they are looked up, so that no load waits for its address.
constexpr std::size_t kBatch = 256;

struct Channels {
  Halves redBlue, greenAlpha;
};

HWY_INLINE Channels Split(Pixels pixels) {
  const Halves halves = hn::BitCast(kHalves, pixels);
  return {hn::And(halves, hn::Set(kHalves, 0xFF)), hn::ShiftRight<8>(halves)};
}

/// The lower or the upper half of each lane, in both halves.
template <bool kUpper>
HWY_INLINE Halves Spread(Halves halves) {
  constexpr std::uint32_t kFirst = kUpper ? 0x03020302 : 0x01000100;
  HWY_ALIGN static constexpr std::uint32_t kBytes[] = {kFirst, kFirst + 0x04040404, kFirst + 0x08080808,
                                                       kFirst + 0x0C0C0C0C};
  return hn::TableLookupBytes(halves, hn::BitCast(kHalves, hn::LoadDup128(kPixels, kBytes)));
}

/// The two neighbouring strip pixels at each of the first offsets, as many pairs as fit. Plain loads, because
/// gather instructions are slower than these on many processors.
template <class D>
HWY_INLINE hn::Vec<D> LoadPairs(D d, const Rgba* strip, const std::uint32_t* offsets) {
  if constexpr (hn::MaxLanes(D()) == 2) {
    return hn::LoadU(d, reinterpret_cast<const std::uint32_t*>(strip + offsets[0]));
  } else {
    const hn::Half<D> half;
    return hn::Combine(d, LoadPairs(half, strip, offsets + hn::MaxLanes(half) / 2),
                       LoadPairs(half, strip, offsets));
  }
}

/// Where a batch of pixels falls in the lattice.
struct Cells {
  /// Of each cell's first corner in the strip.
  HWY_ALIGN std::uint32_t offsets[kBatch];
  /// How far into the cell, from 0 to 255.
  HWY_ALIGN std::uint16_t redBlue[2 * kBatch];
  HWY_ALIGN std::uint16_t greenAlpha[2 * kBatch];
};

HWY_INLINE void Locate(const Lut& lut, const Rgba* in, std::size_t count, Cells& cells) {
  const int points = lut.strip.height();
  const Halves steps = hn::Set(kHalves, points - 1);
  const Halves lastCell = hn::Set(kHalves, points - 2);
  const Pixels flip = hn::Set(kPixels, lut.greenFromTop ? 0 : 0xFF00);
  const auto locate = [&](Halves levels, std::uint16_t* fractions) HWY_ATTR {
    const Halves scaled = hn::Mul(levels, steps);
    const Halves over255 = hn::ShiftRight<7>(hn::MulHigh(scaled, hn::Set(kHalves, 0x8081)));
    const Halves cell = hn::Min(over255, lastCell);
    hn::Store(hn::Sub(scaled, hn::Mul(cell, hn::Set(kHalves, 255))), kHalves, fractions);
    return hn::BitCast(kPixels, cell);
  };
  const Pixels lowerHalf = hn::Set(kPixels, 0xFFFF);
  for (std::size_t i = 0; i < count; i += kLanes) {
    const Channels levels =
        Split(hn::Xor(hn::LoadU(kPixels, reinterpret_cast<const std::uint32_t*>(in + i)), flip));
    const Pixels redBlue = locate(levels.redBlue, cells.redBlue + 2 * i);
    const Pixels green = hn::And(locate(levels.greenAlpha, cells.greenAlpha + 2 * i), lowerHalf);
    const Pixels size = hn::Set(kPixels, points);
    const Pixels line = hn::Add(hn::Mul(green, size), hn::ShiftRight<16>(redBlue));
    hn::Store(hn::Add(hn::Mul(line, size), hn::And(redBlue, lowerHalf)), kPixels, cells.offsets + i);
  }
}

/// `weight` is the share of `to`, in 65535ths.
HWY_INLINE Channels Blend(Channels from, Channels to, Halves weight) {
  const Halves rest = hn::Not(weight);
  return {hn::Add(hn::MulHigh(from.redBlue, rest), hn::MulHigh(to.redBlue, weight)),
          hn::Add(hn::MulHigh(from.greenAlpha, rest), hn::MulHigh(to.greenAlpha, weight))};
}

/// The look's colours for one vector of located pixels.
HWY_INLINE Channels Interpolate(const Rgba* strip, std::ptrdiff_t points, const Cells& cells, std::size_t i) {
  const Halves redBlue = hn::Load(kHalves, cells.redBlue + 2 * i);
  const Halves red = Spread<false>(redBlue);
  const Halves notRed = hn::Sub(hn::Set(kHalves, 255), red);
  const auto alongRed = [&](const Rgba* corner) HWY_ATTR {
    const Pixels first = LoadPairs(kPixels, corner, cells.offsets + i);
    const Pixels second = LoadPairs(kPixels, corner, cells.offsets + i + kLanes / 2);
    const Channels from = Split(hn::ConcatEven(kPixels, second, first));
    const Channels to = Split(hn::ConcatOdd(kPixels, second, first));
    return Channels{hn::Add(hn::Mul(from.redBlue, notRed), hn::Mul(to.redBlue, red)),
                    hn::Add(hn::Mul(from.greenAlpha, notRed), hn::Mul(to.greenAlpha, red))};
  };
  const Halves to16Bits = hn::Set(kHalves, 257);
  const Halves blue = hn::Mul(Spread<true>(redBlue), to16Bits);
  const Halves green = hn::Mul(Spread<false>(hn::Load(kHalves, cells.greenAlpha + 2 * i)), to16Bits);
  const Rgba* nextRow = strip + points * points;
  const Channels look = Blend(Blend(alongRed(strip), alongRed(strip + points), blue),
                              Blend(alongRed(nextRow), alongRed(nextRow + points), blue), green);
  const auto toFullScale = [&](Halves in255ths)
                               HWY_ATTR { return hn::Add(in255ths, hn::MulHigh(in255ths, to16Bits)); };
  return {toFullScale(look.redBlue), toFullScale(look.greenAlpha)};
}

/// `count` is a multiple of the vector's lanes, and at most a batch.
HWY_NOINLINE HWY_FLATTEN void GradeBatch(const Lut& lut, const Rgba* in, std::size_t count, Rgba* out) {
  Cells cells;
  Locate(lut, in, count, cells);

  const Rgba* strip = lut.strip.row(0);
  const int points = lut.strip.height();
  const bool whole = lut.contribution == 1;
  const Halves contribution = hn::Set(kHalves, static_cast<std::uint16_t>(lut.contribution * 65535));
  const Halves upperByte = hn::Set(kHalves, 0xFF00);
  // A half, and the average of what the multiplications cut off.
  const Halves rounding = hn::Set(kHalves, 128 + 4);
  for (std::size_t i = 0; i < count; i += kLanes) {
    const Pixels source = hn::LoadU(kPixels, reinterpret_cast<const std::uint32_t*>(in + i));
    Channels colour = Interpolate(strip, points, cells, i);
    if (!whole) {
      const Halves halves = hn::BitCast(kHalves, source);
      colour = Blend({hn::ShiftLeft<8>(halves), hn::And(halves, upperByte)}, colour, contribution);
    }
    const Pixels graded =
        hn::BitCast(kPixels, hn::Or(hn::ShiftRight<8>(hn::Add(colour.redBlue, rounding)),
                                    hn::And(hn::Add(colour.greenAlpha, rounding), upperByte)));
    const Pixels alpha = hn::Set(kPixels, 0xFF000000);
    hn::StoreU(hn::Or(hn::AndNot(alpha, graded), hn::And(alpha, source)), kPixels,
               reinterpret_cast<std::uint32_t*>(out + i));
  }
}

void GradePixels(const Lut& lut, const Rgba* in, std::size_t count, Rgba* out) {
  const std::size_t rest = count % kLanes;
  const std::size_t bulk = count - rest;
  for (std::size_t i = 0; i < bulk; i += kBatch) GradeBatch(lut, in + i, std::min(kBatch, bulk - i), out + i);
  if (rest == 0) return;
  Rgba padded[kLanes];
  std::copy_n(in + bulk, rest, padded);
  GradeBatch(lut, padded, kLanes, padded);
  std::copy_n(padded, rest, out + bulk);
}

#endif

}  // namespace velmix::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

namespace velmix {
namespace {

HWY_EXPORT(GradePixels);

class Fast final : public LutKernel {
 public:
  void Grade(const Lut& lut, std::span<const Rgba> in, Rgba* out) const override {
    HWY_DYNAMIC_DISPATCH(GradePixels)(lut, in.data(), in.size(), out);
  }
};

}  // namespace

const LutKernel& FastLutKernel() {
  static const Fast kernel;
  return kernel;
}

}  // namespace velmix

#endif
