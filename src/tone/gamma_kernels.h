// The engine of the 8-bit and 16-bit gamma corrections: every color sample
// s becomes T[s], T the table of the direction and depth.
//
// A row is converted in one of two ways with the same results:
//  - in order: one sample at a time in ascending address order, each read
//    just before its result is stored, so that where the destination
//    overlaps the source a result can become the source of a later sample;
//  - unrolled, for rows whose source and destination do not overlap (or
//    coincide, in place): 16 and then 8 bytes at a time through a table of
//    16-bit words (two 8-bit samples, or one 16-bit sample, per lookup),
//    then the last samples one by one.
// 8-bit pixel-order and planar rows test their whole region (each plane's)
// for overlap once; 16-bit rows test each row. Four-channel rows go pixel by
// pixel in order, channels 0 to 2, without a test; channel 3 is neither read
// nor written.
#pragma once

#include <cstdint>
#include <cstring>

#include "frame/rows.h"
#include "tone/gamma_tables.h"
#include "tone/tone_rows.h"

namespace zorcc::gamma {

enum class Direction : uint8_t { Fwd, Inv };
enum class Layout : uint8_t { C3, AC4, P3 };

// The tables of one direction and depth: T, and the word table of the
// unrolled rows (for 8-bit samples the pair table, for 16-bit ones T).
template <typename T>
struct Lookup {
  const T* table;
  const uint16_t* words;
};

template <typename T, Direction D>
inline Lookup<T> lookupOf() {
  static_assert(sizeof(T) == 1 || sizeof(T) == 2);
  if constexpr (sizeof(T) == 1) {
    return D == Direction::Fwd ? Lookup<T>{GammaFwdTable8u.data(), GammaFwdPairs8u.data()}
                               : Lookup<T>{GammaInvTable8u.data(), GammaInvPairs8u.data()};
  } else {
    return D == Direction::Fwd ? Lookup<T>{GammaFwdTable16u.data(), GammaFwdTable16u.data()}
                               : Lookup<T>{GammaInvTable16u.data(), GammaInvTable16u.data()};
  }
}

// ---------------------------------------------------------------------------
// Rows

// Samples are read and written whatever their alignment: rows of 16-bit
// samples may start at any byte.
using tone::sampleAt;
using tone::storeSample;

template <typename T>
inline void rowInOrder(const T* s, T* d, int64_t n, const T* table) {
  for (int64_t i = 0; i < n; ++i) storeSample(d, i, table[sampleAt(s, i)]);
}

// Four 16-bit words of x, each replaced by its table entry.
inline uint64_t lookupWords(uint64_t x, const uint16_t* words) {
  return uint64_t(words[x & 0xFFFF]) | uint64_t(words[(x >> 16) & 0xFFFF]) << 16 |
         uint64_t(words[(x >> 32) & 0xFFFF]) << 32 | uint64_t(words[x >> 48]) << 48;
}

// The unrolled row; s == d is allowed (each piece is read before it is
// written), a partial overlap is not.
template <typename T>
inline void rowUnrolled(const T* s, T* d, int64_t n, const Lookup<T>& lookup) {
  const uint8_t* sb = reinterpret_cast<const uint8_t*>(s);
  uint8_t* db = reinterpret_cast<uint8_t*>(d);
  int64_t bytes = n * int64_t(sizeof(T));
  for (; bytes >= 16; bytes -= 16, sb += 16, db += 16) {
    uint64_t x0, x1;
    std::memcpy(&x0, sb, 8);
    std::memcpy(&x1, sb + 8, 8);
    const uint64_t y0 = lookupWords(x0, lookup.words), y1 = lookupWords(x1, lookup.words);
    std::memcpy(db, &y0, 8);
    std::memcpy(db + 8, &y1, 8);
  }
  if (bytes >= 8) {
    uint64_t x;
    std::memcpy(&x, sb, 8);
    const uint64_t y = lookupWords(x, lookup.words);
    std::memcpy(db, &y, 8);
    sb += 8;
    db += 8;
    bytes -= 8;
  }
  const int64_t rest = bytes / int64_t(sizeof(T));
  rowInOrder(reinterpret_cast<const T*>(sb), reinterpret_cast<T*>(db), rest, lookup.table);
}

template <typename T>
inline void pixelsAC4(const T* s, T* d, int64_t width, const T* table) {
  for (int64_t p = 0; p < width; ++p, s += 4, d += 4) {
    storeSample(d, 0, table[sampleAt(s, 0)]);
    storeSample(d, 1, table[sampleAt(s, 1)]);
    storeSample(d, 2, table[sampleAt(s, 2)]);
  }
}

// ---------------------------------------------------------------------------
// Regions

// Whether the bytes of two regions of `rows` rows of `rowBytes` (steps of at
// least 1) share an address: each region spans from its first byte to the
// last byte of its last row.
inline bool spansOverlap(const void* a, int64_t aStep, const void* b, int64_t bStep, int64_t rowBytes, int64_t rows) {
  const uintptr_t a0 = addressOf(a), b0 = addressOf(b);
  const uintptr_t aEnd = a0 + uintptr_t((rows - 1) * aStep + rowBytes);
  const uintptr_t bEnd = b0 + uintptr_t((rows - 1) * bStep + rowBytes);
  return a0 < bEnd && b0 < aEnd;
}

// One plane of n samples a row (3 x width for pixel order), out of place.
template <typename T>
void planeOutOfPlace(const T* pSrc, int64_t srcStep, T* pDst, int64_t dstStep, int64_t n, int64_t height,
                     const Lookup<T>& lookup) {
  const int64_t rowBytes = n * int64_t(sizeof(T));
  if constexpr (sizeof(T) == 1) {
    const bool overlap = spansOverlap(pSrc, srcStep, pDst, dstStep, rowBytes, height);
    for (int64_t r = 0; r < height; ++r) {
      const T* s = rowAt(pSrc, srcStep, r);
      T* d = rowAt(pDst, dstStep, r);
      if (overlap) {
        rowInOrder(s, d, n, lookup.table);
      } else {
        rowUnrolled(s, d, n, lookup);
      }
    }
  } else {
    for (int64_t r = 0; r < height; ++r) {
      const T* s = rowAt(pSrc, srcStep, r);
      T* d = rowAt(pDst, dstStep, r);
      if (spansOverlap(s, 0, d, 0, rowBytes, 1)) {
        rowInOrder(s, d, n, lookup.table);
      } else {
        rowUnrolled(s, d, n, lookup);
      }
    }
  }
}

template <typename T>
void planeInPlace(T* p, int64_t step, int64_t n, int64_t height, const Lookup<T>& lookup) {
  for (int64_t r = 0; r < height; ++r) {
    T* row = rowAt(p, step, r);
    rowUnrolled(row, row, n, lookup);
  }
}

template <typename T>
void imageAC4(const T* pSrc, int64_t srcStep, T* pDst, int64_t dstStep, int64_t width, int64_t height, const T* table) {
  for (int64_t r = 0; r < height; ++r) pixelsAC4(rowAt(pSrc, srcStep, r), rowAt(pDst, dstStep, r), width, table);
}

// The pixel-order image (C3 or AC4); in place, pSrc is pDst.
template <typename T, Direction D, Layout L>
void image(const T* pSrc, int64_t srcStep, T* pDst, int64_t dstStep, int64_t width, int64_t height, bool inPlace) {
  static_assert(L != Layout::P3);
  const Lookup<T> lookup = lookupOf<T, D>();
  if constexpr (L == Layout::AC4) {
    imageAC4(pSrc, srcStep, pDst, dstStep, width, height, lookup.table);
  } else if (inPlace) {
    planeInPlace(pDst, dstStep, 3 * width, height, lookup);
  } else {
    planeOutOfPlace(pSrc, srcStep, pDst, dstStep, 3 * width, height, lookup);
  }
}

// The three planes in turn, one step per side; in place when the planes
// are the same.
template <typename T, Direction D>
void planes(const T* const pSrc[3], int64_t srcStep, T* const pDst[3], int64_t dstStep, int64_t width, int64_t height,
            bool inPlace) {
  const Lookup<T> lookup = lookupOf<T, D>();
  for (int k = 0; k < 3; ++k) {
    if (inPlace) {
      planeInPlace(pDst[k], dstStep, width, height, lookup);
    } else {
      planeOutOfPlace(pSrc[k], srcStep, pDst[k], dstStep, width, height, lookup);
    }
  }
}

}  // namespace zorcc::gamma
