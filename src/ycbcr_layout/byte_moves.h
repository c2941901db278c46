// The engine of the layout changes that only move bytes (repacking, dropping,
// replicating and rearranging samples): every destination byte is a copy of
// one source byte.
//
// A conversion is a ByteMap. The region is walked in passes, one row or one
// pair of rows at a time; a pass reads one row of every input stream and
// writes one row of every output stream (a plane, a packed image, a chroma
// plane read for two image rows, ...). Each row is a run of units, one unit
// covering a fixed number of pixels, and every byte of an output unit is a
// fixed byte of the same unit of one input stream. Whole blocks of units are
// moved with byte shuffles, the units after the last block one at a time;
// nothing outside the units of a row is read or written.
#pragma once

#include <emmintrin.h>
#include <tmmintrin.h>

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "frame/rows.h"
#include "frame/simd.h"

namespace zorcc::moves {

inline constexpr int kMaxStreams = 4;
inline constexpr int kMaxUnitBytes = 8;

// The row of a stream that pass p reads or writes: p * perPass + offset.
struct RowRule {
  int perPass;
  int offset;
};
inline constexpr RowRule kPassRow{1, 0};   // row passes; the chroma row shared by a pair pass
inline constexpr RowRule kUpperRow{2, 0};  // the first row of a pair pass
inline constexpr RowRule kLowerRow{2, 1};  // the second row of a pair pass

// One byte of an input unit.
struct From {
  int stream = 0;
  int byte = 0;
};

struct StreamSpec {
  int unitBytes;
  RowRule row;
};

struct ByteMap {
  int unitPixels = 0;  // pixels of the region covered by one unit
  int blockUnits = 0;  // units moved together by shuffles; 0 moves unit by unit throughout
  int inputs = 0;
  StreamSpec in[kMaxStreams]{};
  int outputs = 0;
  StreamSpec out[kMaxStreams]{};
  From from[kMaxStreams][kMaxUnitBytes]{};  // [output stream][byte of its unit]

  constexpr ByteMap(int pixels, int block) : unitPixels(pixels), blockUnits(block) {}

  // Adds an input stream of `unitBytes` bytes a unit; returns its index.
  constexpr int input(int unitBytes, RowRule row = kPassRow) {
    in[inputs] = {unitBytes, row};
    return inputs++;
  }
  // Adds an output stream whose unit is made of `bytes`, in order.
  template <int N>
  constexpr void output(const From (&bytes)[N], RowRule row = kPassRow) {
    static_assert(N <= kMaxUnitBytes);
    out[outputs] = {N, row};
    for (int b = 0; b < N; ++b) from[outputs][b] = bytes[b];
    ++outputs;
  }
};

// Alignment and store kind of a pass's streams, one bit per stream. Aligned
// streams start every row on a 16-byte boundary; streamed outputs do as well
// and take non-temporal stores in whole blocks.
struct Access {
  uint32_t alignedIn = 0;
  uint32_t alignedOut = 0;
  uint32_t streamedOut = 0;
};

struct InPlane {
  const uint8_t* base = nullptr;
  int64_t step = 0;
};
struct OutPlane {
  uint8_t* base = nullptr;
  int64_t step = 0;
};
// The planes bound to a map's streams, in the order the map adds them.
struct Planes {
  InPlane in[kMaxStreams];
  OutPlane out[kMaxStreams];
};

namespace detail {

// One shuffle of a block: the lanes of input vector `inVec` of stream `in`
// that land in output vector `outVec` of stream `out`.
struct Shuffle {
  int out = 0, outVec = 0, in = 0, inVec = 0;
  bool first = false;  // the first contribution to its output vector
  bool whole = false;  // the input vector lands unchanged
  int8_t lane[16]{};   // source lane of every output lane; -1 for none
};

inline constexpr int kMaxShuffles = 96;

struct BlockPlan {
  int count = 0;
  int maxVectors = 1;
  Shuffle shuffles[kMaxShuffles]{};
};

constexpr int vectorsOf(int bytes) { return (bytes + 15) / 16; }

constexpr BlockPlan planBlock(const ByteMap& m, int units) {
  BlockPlan plan{};
  for (int i = 0; i < m.inputs; ++i) plan.maxVectors = std::max(plan.maxVectors, vectorsOf(m.in[i].unitBytes * units));
  for (int j = 0; j < m.outputs; ++j) {
    const int outUnit = m.out[j].unitBytes;
    const int bytes = outUnit * units;
    plan.maxVectors = std::max(plan.maxVectors, vectorsOf(bytes));
    for (int v = 0; v < vectorsOf(bytes); ++v) {
      const int lanes = std::min(16, bytes - 16 * v);
      const int firstShuffle = plan.count;
      for (int t = 0; t < lanes; ++t) {
        const int g = 16 * v + t;
        const From f = m.from[j][g % outUnit];
        const int source = (g / outUnit) * m.in[f.stream].unitBytes + f.byte;
        int k = firstShuffle;
        while (k < plan.count && !(plan.shuffles[k].in == f.stream && plan.shuffles[k].inVec == source / 16)) ++k;
        if (k == plan.count) {
          Shuffle s{};
          s.out = j;
          s.outVec = v;
          s.in = f.stream;
          s.inVec = source / 16;
          s.first = k == firstShuffle;
          for (int8_t& l : s.lane) l = -1;
          plan.shuffles[plan.count++] = s;
        }
        plan.shuffles[k].lane[t] = int8_t(source % 16);
      }
      if (plan.count == firstShuffle + 1) {
        bool identity = true;
        for (int t = 0; t < lanes; ++t) identity = identity && plan.shuffles[firstShuffle].lane[t] == t;
        plan.shuffles[firstShuffle].whole = identity;
      }
    }
  }
  return plan;
}

template <const ByteMap& M, int Units>
inline constexpr BlockPlan kPlan = planBlock(M, Units);

// Block sizes whose streams all hold whole 8-byte pieces.
constexpr bool blockFits(const ByteMap& m, int units) {
  if (units <= 0) return false;
  for (int i = 0; i < m.inputs; ++i)
    if (m.in[i].unitBytes * units % 8 != 0) return false;
  for (int j = 0; j < m.outputs; ++j)
    if (m.out[j].unitBytes * units % 8 != 0) return false;
  return true;
}

template <int N, class F>
inline void unroll(F&& f) {
  [&]<int... K>(std::integer_sequence<int, K...>) { (f(std::integral_constant<int, K>{}), ...); }(
      std::make_integer_sequence<int, N>{});
}

template <class Lanes>
inline __m128i laneMask(const Lanes& l) {
  return _mm_setr_epi8(char(l[0]), char(l[1]), char(l[2]), char(l[3]), char(l[4]), char(l[5]), char(l[6]),
                       char(l[7]), char(l[8]), char(l[9]), char(l[10]), char(l[11]), char(l[12]), char(l[13]),
                       char(l[14]), char(l[15]));
}

using simd::load16;

template <bool Aligned, bool Streamed>
inline void store16(uint8_t* p, __m128i v) {
  if constexpr (Streamed) simd::stream16(p, v);
  else simd::store16<Aligned>(p, v);
}

// Joins: maps whose every output interleaves luma and chroma bytes, a
// packed 4:2:2 row made of one luma row (2 bytes a unit) and the unit's two
// chroma bytes, taken from one stream of pairs (2 bytes a unit, in order) or
// from two streams of one byte a unit. Their blocks are moved with byte
// unpacks, which need no masks and fewer instructions than the shuffles.
struct JoinShape {
  bool ok = false;
  bool lumaFirst = false;  // luma at the even bytes of the output unit
  bool pairs = false;      // chroma from one 2-byte stream (else two 1-byte streams)
  int luma[kMaxStreams]{};
  int first = 0, second = 0;  // the chroma stream(s): the earlier and the later chroma byte
};

constexpr JoinShape joinShape(const ByteMap& m) {
  JoinShape j{};
  if (m.outputs < 1 || m.outputs > 2) return j;
  for (int o = 0; o < m.outputs; ++o) {
    if (m.out[o].unitBytes != 4) return j;
    const From* f = m.from[o];
    const bool lumaFirst = f[0].byte == 0 && f[2].byte == 1 && f[0].stream == f[2].stream;
    const bool chromaFirst = f[1].byte == 0 && f[3].byte == 1 && f[1].stream == f[3].stream;
    if (lumaFirst == chromaFirst) return j;
    const From y = lumaFirst ? f[0] : f[1];
    const From a = lumaFirst ? f[1] : f[0];
    const From b = lumaFirst ? f[3] : f[2];
    if (m.in[y.stream].unitBytes != 2) return j;
    bool pairs = false;
    if (a.stream == b.stream && m.in[a.stream].unitBytes == 2 && a.byte == 0 && b.byte == 1) pairs = true;
    else if (a.stream != b.stream && m.in[a.stream].unitBytes == 1 && m.in[b.stream].unitBytes == 1) pairs = false;
    else return j;
    if (o > 0 && (lumaFirst != j.lumaFirst || pairs != j.pairs || a.stream != j.first || b.stream != j.second))
      return j;
    j.lumaFirst = lumaFirst;
    j.pairs = pairs;
    j.luma[o] = y.stream;
    j.first = a.stream;
    j.second = b.stream;
  }
  // Every stream's rows must advance together (the chroma shared by a pair
  // pass is read at the pass row); that is the maps' own business.
  j.ok = true;
  return j;
}

template <const ByteMap& M>
inline constexpr JoinShape kJoin = joinShape(M);

// Moves units u .. u + Units - 1 of a join: 16 units (32 pixels, four
// output vectors) or 8 (two).
template <const ByteMap& M, int Units, Access A>
inline void moveJoinBlock(const uint8_t* const* in, uint8_t* const* out, int64_t u) {
  constexpr JoinShape J = kJoin<M>;
  static_assert(Units == 16 || Units == 8);
  auto loadIn = [&](int stream, int64_t at, auto aligned) {
    return load16<decltype(aligned)::value>(in[stream] + at);
  };
  auto alignedIn = [](int stream) { return ((A.alignedIn >> stream) & 1) != 0; };
  // The chroma pairs of the block: one or two vectors of bytes first,
  // second, first, second, ...
  __m128i c[2];
  if constexpr (J.pairs) {
    if (alignedIn(J.first)) {
      c[0] = loadIn(J.first, 2 * u, std::true_type{});
      if constexpr (Units == 16) c[1] = loadIn(J.first, 2 * u + 16, std::true_type{});
    } else {
      c[0] = loadIn(J.first, 2 * u, std::false_type{});
      if constexpr (Units == 16) c[1] = loadIn(J.first, 2 * u + 16, std::false_type{});
    }
  } else if constexpr (Units == 16) {
    const __m128i a = alignedIn(J.first) ? loadIn(J.first, u, std::true_type{}) : loadIn(J.first, u, std::false_type{});
    const __m128i b =
        alignedIn(J.second) ? loadIn(J.second, u, std::true_type{}) : loadIn(J.second, u, std::false_type{});
    c[0] = _mm_unpacklo_epi8(a, b);
    c[1] = _mm_unpackhi_epi8(a, b);
  } else {
    c[0] = _mm_unpacklo_epi8(simd::load8(in[J.first] + u), simd::load8(in[J.second] + u));
  }
  unroll<M.outputs>([&](auto o) {
    constexpr int y = J.luma[o];
    constexpr bool yAligned = ((A.alignedIn >> y) & 1) != 0;
    constexpr bool streamed = ((A.streamedOut >> o) & 1) != 0;
    constexpr bool aligned = ((A.alignedOut >> o) & 1) != 0;
    uint8_t* p = out[o] + 4 * u;
    unroll<Units / 8>([&](auto v) {
      const __m128i luma = load16<yAligned>(in[y] + 2 * u + 16 * v);
      const __m128i lo = J.lumaFirst ? _mm_unpacklo_epi8(luma, c[v]) : _mm_unpacklo_epi8(c[v], luma);
      const __m128i hi = J.lumaFirst ? _mm_unpackhi_epi8(luma, c[v]) : _mm_unpackhi_epi8(c[v], luma);
      store16<aligned, streamed>(p + 32 * v, lo);
      store16<aligned, streamed>(p + 32 * v + 16, hi);
    });
  });
}

// Chroma joins: one output of byte pairs, the first byte from one stream of
// a byte a unit, the second from another; moved with byte unpacks as well.
constexpr bool isPairJoin(const ByteMap& m) {
  return m.outputs == 1 && m.inputs == 2 && m.out[0].unitBytes == 2 && m.in[0].unitBytes == 1 &&
         m.in[1].unitBytes == 1 && m.from[0][0].stream == 0 && m.from[0][0].byte == 0 && m.from[0][1].stream == 1 &&
         m.from[0][1].byte == 0;
}

template <const ByteMap& M, int Units, Access A>
inline void movePairJoinBlock(const uint8_t* const* in, uint8_t* const* out, int64_t u) {
  static_assert(Units == 16 || Units == 8);
  constexpr bool streamed = (A.streamedOut & 1) != 0;
  constexpr bool aligned = (A.alignedOut & 1) != 0;
  uint8_t* p = out[0] + 2 * u;
  if constexpr (Units == 16) {
    const __m128i a = load16<(A.alignedIn & 1) != 0>(in[0] + u);
    const __m128i b = load16<(A.alignedIn & 2) != 0>(in[1] + u);
    store16<aligned, streamed>(p, _mm_unpacklo_epi8(a, b));
    store16<aligned, streamed>(p + 16, _mm_unpackhi_epi8(a, b));
  } else {
    store16<aligned, streamed>(p, _mm_unpacklo_epi8(simd::load8(in[0] + u), simd::load8(in[1] + u)));
  }
}

// Moves units u .. u + Units - 1 of one row.
template <const ByteMap& M, int Units, Access A>
inline void moveBlock(const uint8_t* const* in, uint8_t* const* out, int64_t u) {
  if constexpr (isPairJoin(M) && (Units == 16 || Units == 8)) {
    movePairJoinBlock<M, Units, A>(in, out, u);
    return;
  }
  static_assert(blockFits(M, Units), "every stream of a block holds whole 8-byte pieces");
  if constexpr (kJoin<M>.ok && (Units == 16 || Units == 8)) {
    moveJoinBlock<M, Units, A>(in, out, u);
    return;
  }
  constexpr const BlockPlan& plan = kPlan<M, Units>;
  __m128i src[kMaxStreams][plan.maxVectors];
  __m128i dst[kMaxStreams][plan.maxVectors];
  unroll<M.inputs>([&](auto i) {
    constexpr int bytes = M.in[i].unitBytes * Units;
    constexpr bool aligned = ((A.alignedIn >> i) & 1) != 0 && bytes % 16 == 0;
    const uint8_t* p = in[i] + u * M.in[i].unitBytes;
    unroll<bytes / 16>([&](auto v) { src[i][v] = load16<aligned>(p + 16 * v); });
    if constexpr (bytes % 16 != 0) src[i][bytes / 16] = simd::load8(p + bytes - 8);
  });
  unroll<plan.count>([&](auto k) {
    constexpr Shuffle s = plan.shuffles[k];
    __m128i v = src[s.in][s.inVec];
    if constexpr (!s.whole) v = _mm_shuffle_epi8(v, laneMask(s.lane));
    if constexpr (s.first) dst[s.out][s.outVec] = v;
    else dst[s.out][s.outVec] = _mm_or_si128(dst[s.out][s.outVec], v);
  });
  unroll<M.outputs>([&](auto j) {
    constexpr int bytes = M.out[j].unitBytes * Units;
    constexpr bool streamed = ((A.streamedOut >> j) & 1) != 0;
    constexpr bool aligned = ((A.alignedOut >> j) & 1) != 0 && bytes % 16 == 0;
    static_assert(!streamed || M.out[j].unitBytes * M.blockUnits % 16 == 0,
                  "streamed outputs keep their 16-byte stores aligned from block to block");
    uint8_t* p = out[j] + u * M.out[j].unitBytes;
    unroll<bytes / 16>([&](auto v) { store16<aligned, streamed>(p + 16 * v, dst[j][v]); });
    if constexpr (bytes % 16 != 0) simd::store8(p + bytes - 8, dst[j][bytes / 16]);
  });
}

template <const ByteMap& M>
inline void moveUnit(const uint8_t* const* in, uint8_t* const* out, int64_t u) {
  unroll<M.outputs>([&](auto j) {
    unroll<M.out[j].unitBytes>([&](auto b) {
      constexpr From f = M.from[j][b];
      out[j][u * M.out[j].unitBytes + b] = in[f.stream][u * M.in[f.stream].unitBytes + f.byte];
    });
  });
}

template <const ByteMap& M, Access A>
inline void moveRow(const uint8_t* const* in, uint8_t* const* out, int64_t units) {
  int64_t u = 0;
  if constexpr (M.blockUnits > 0) {
    constexpr int kBlock = M.blockUnits;
    for (; u + kBlock <= units; u += kBlock) moveBlock<M, kBlock, A>(in, out, u);
    if constexpr (kBlock % 2 == 0 && blockFits(M, kBlock / 2)) {
      if (u + kBlock / 2 <= units) {
        moveBlock<M, kBlock / 2, A>(in, out, u);
        u += kBlock / 2;
      }
    }
  }
  for (; u < units; ++u) moveUnit<M>(in, out, u);
}

}  // namespace detail

// Moves `passes` passes of a region `width` pixels wide (a whole number of
// units) from the input planes to the output planes.
template <const ByteMap& M, Access A = Access{}>
void movePasses(const Planes& planes, int64_t passes, int64_t width) {
  static_assert(M.inputs > 0 && M.outputs > 0);
  const int64_t units = width / M.unitPixels;
  for (int64_t pass = 0; pass < passes; ++pass) {
    const uint8_t* in[kMaxStreams] = {};
    uint8_t* out[kMaxStreams] = {};
    for (int i = 0; i < M.inputs; ++i)
      in[i] = rowAt(planes.in[i].base, planes.in[i].step, pass * M.in[i].row.perPass + M.in[i].row.offset);
    for (int j = 0; j < M.outputs; ++j)
      out[j] = rowAt(planes.out[j].base, planes.out[j].step, pass * M.out[j].row.perPass + M.out[j].row.offset);
    detail::moveRow<M, A>(in, out, units);
  }
}

// The same, with non-temporal stores for the outputs in `StreamedOut` when
// `streaming` holds (their rows then start on 16-byte boundaries), followed
// by a store fence.
template <const ByteMap& M, uint32_t StreamedOut>
void movePassesStreamingIf(bool streaming, const Planes& planes, int64_t passes, int64_t width) {
  if (streaming) {
    movePasses<M, Access{0, 0, StreamedOut}>(planes, passes, width);
    _mm_sfence();
  } else {
    movePasses<M>(planes, passes, width);
  }
}

}  // namespace zorcc::moves
