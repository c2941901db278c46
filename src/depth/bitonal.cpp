// zoriReduceBits_8u1u_C1R: 8-bit gray to rows of one bit per pixel, most
// significant bit first, by a fixed threshold or by Stucki error diffusion
// in fixed-point integers.
#include <tmmintrin.h>

#include <cstdint>
#include <cstring>

#include "depth/scratch.h"
#include "frame/checks.h"
#include "frame/rows.h"
#include "zorcc.h"

namespace zorcc::depth {
namespace {

// Appends a row's bits to its bytes, first bit at the bit k of the first
// byte (counted from the most significant). Bytes holding only pixels of the
// row are written whole; the k leading bits of the first byte and the bits
// after the last pixel in the last byte keep their values.
class BitRowWriter {
 public:
  BitRowWriter(uint8_t* row, int k) : out_(row), pending_(k ? uint32_t(row[0] >> (8 - k)) : 0u), count_(k) {}

  // The low `n` bits of `bits` (n <= 16), the first of them the highest.
  void put(uint32_t bits, int n) {
    pending_ = (pending_ << n) | bits;
    count_ += n;
    while (count_ >= 8) {
      count_ -= 8;
      *out_++ = uint8_t(pending_ >> count_);
    }
    pending_ &= (1u << count_) - 1u;
  }

  void finish() {
    if (count_ == 0) return;
    const uint8_t keep = uint8_t(0xFFu >> count_);
    *out_ = uint8_t((pending_ << (8 - count_)) | (*out_ & keep));
  }

 private:
  uint8_t* out_;
  uint32_t pending_;  // the low count_ bits are still to be stored
  int count_;
};

// Sixteen pixels compared with the threshold: bit 15 - i is pixel i > t.
// Each group of eight is reversed first, so that its first pixel lands in
// the most significant bit of its byte of the mask; pixel > t is
// min(pixel, t) != pixel.
inline uint32_t above16(const uint8_t* p, __m128i t) {
  const __m128i reverse = _mm_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
  const __m128i v = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), reverse);
  const uint32_t notAbove = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, t), v)));
  const uint32_t m = ~notAbove & 0xFFFFu;
  // Byte 0 of the mask holds pixels 0..7: it comes first in the row.
  return ((m & 0xFFu) << 8) | (m >> 8);
}

void thresholdRow(const uint8_t* src, uint8_t* dst, int64_t width, int k, uint8_t threshold) {
  BitRowWriter out(dst, k);
  const __m128i t = _mm_set1_epi8(int8_t(threshold));
  int64_t x = 0;
  for (; x + 16 <= width; x += 16) out.put(above16(src + x, t), 16);
  for (; x < width; ++x) out.put(src[x] > threshold ? 1u : 0u, 1);
  out.finish();
}

// Stucki in eighths of a gray level: S from the twelve finished neighbours,
// v = p 8192 + 23 S, bit = v > threshold 8192, error (v >> 10) - 2047 bit.
void stuckiRow(const uint8_t* src, uint8_t* dst, int64_t width, int k, uint8_t threshold, const int32_t* P2,
               const int32_t* P1, int32_t* C) {
  BitRowWriter out(dst, k);
  const int32_t limit = int32_t(threshold) * 8192;
  for (int64_t x = 0; x < width; ++x) {
    const int32_t S = 8 * (C[x - 1] + P1[x]) + 4 * (C[x - 2] + P1[x - 1] + P1[x + 1] + P2[x]) +
                      2 * (P1[x - 2] + P1[x + 2] + P2[x - 1] + P2[x + 1]) + (P2[x - 2] + P2[x + 2]);
    const int32_t v = int32_t(src[x]) * 8192 + 23 * S;
    const bool bit = v > limit;
    C[x] = (v >> 10) - (bit ? 2047 : 0);
    out.put(bit ? 1u : 0u, 1);
  }
  out.finish();
}

}  // namespace
}  // namespace zorcc::depth

using namespace zorcc::depth;

extern "C" ZORCC_API StatusCode zoriReduceBits_8u1u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                        int32_t dstStep, int32_t dstBitOffset, RoiSize roiSize,
                                                        int32_t /*ignored1*/, int32_t /*ignored2*/,
                                                        DitherType ditherType, uint8_t threshold, uint8_t* pBuffer) {
  if (zorcc::anyNull(pSrc, pDst)) return StatusNullPointer;
  if (zorcc::sizeBelow(roiSize) || dstBitOffset < 0) return StatusBadSize;
  if (ditherType == DitherStucki && pBuffer == nullptr) return StatusNullPointer;
  if (ditherType != DitherNone && ditherType != DitherStucki) return StatusBadDitherType;
  const int k = dstBitOffset & 7;
  const int64_t w = roiSize.width;
  if (ditherType == DitherNone) {
    for (int64_t y = 0; y < roiSize.height; ++y)
      thresholdRow(zorcc::rowAt(pSrc, srcStep, y), zorcc::rowAt(pDst, dstStep, y), w, k, threshold);
    return StatusOk;
  }
  auto* rows = reinterpret_cast<int32_t*>(alignedBase(pBuffer));
  std::memset(rows, 0, size_t(3 * w + 12) * sizeof(int32_t));
  int32_t* P2 = rows + 2;
  int32_t* P1 = rows + (w + 4) + 2;
  int32_t* C = rows + 2 * (w + 4) + 2;
  for (int64_t y = 0; y < roiSize.height; ++y) {
    stuckiRow(zorcc::rowAt(pSrc, srcStep, y), zorcc::rowAt(pDst, dstStep, y), w, k, threshold, P2, P1, C);
    int32_t* oldP2 = P2;
    P2 = P1;
    P1 = C;
    C = oldP2;
  }
  return StatusOk;
}
