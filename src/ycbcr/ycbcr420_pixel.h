// Pixel-order pixels of the 4:2:0 encoders and decoders: three or four bytes,
// R, G and B in either order.
#pragma once

namespace zorcc::ycbcr420 {

// Byte positions of R, G and B in a pixel of `bytes` bytes. A four-byte
// source pixel's fourth byte is never read; a four-byte destination pixel's
// fourth byte takes the caller's alpha.
struct PixelLayout {
  int bytes;
  int r, g, b;
};
inline constexpr PixelLayout kBgr3{3, 2, 1, 0};
inline constexpr PixelLayout kBgr4{4, 2, 1, 0};
inline constexpr PixelLayout kRgb3{3, 0, 1, 2};
inline constexpr PixelLayout kRgb4{4, 0, 1, 2};

}  // namespace zorcc::ycbcr420
