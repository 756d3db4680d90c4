#pragma once

namespace velmix {

enum class GraphicsApi { kSoftware, kOpenGles3, kMetal };

/// The order of a pixel's four bytes.
enum class PixelFormat { kRgba32, kArgb32, kBgra32 };

/// What the host draws with. Code that has a road for some graphics interface asks here.
struct GraphicsDevice {
  GraphicsApi api = GraphicsApi::kSoftware;
  /// The format of its render targets, which is the cheapest one to read them back in.
  PixelFormat renderFormat = PixelFormat::kRgba32;
  bool supportsAsyncReadback = true;
};

}  // namespace velmix
