// The byte maps of the 4:2:2 repacking and of the 4:2:0 / 4:2:2 / 4:1:1
// structure changes: which byte of which input row every output byte is.
//
// Stream order is binding order: a kernel binds its planes to a map's input
// and output streams in the order the map adds them (listed beside each map).
// Chroma planes in YCrCb order are served by the YCbCr maps with their two
// chroma planes bound the other way round.
#pragma once

#include "ycbcr/layouts.h"
#include "ycbcr_layout/byte_moves.h"

namespace zorcc::maps {

using moves::ByteMap;
using moves::From;
using moves::kLowerRow;
using moves::kPassRow;
using moves::kUpperRow;

// The four bytes of a packed 4:2:2 pixel pair in byte order `o`, at `at`.
template <int N>
constexpr void placePair(From (&bytes)[N], int at, Packed422Order o, From y0, From cb, From y1, From cr) {
  bytes[at + o.y0] = y0;
  bytes[at + o.cb] = cb;
  bytes[at + o.y1] = y1;
  bytes[at + o.cr] = cr;
}

// ---------------------------------------------------------------------------
// 4:2:2 to 4:2:2 (units of one pixel pair)

// in: packed; out: packed.
constexpr ByteMap packedToPacked(Packed422Order s, Packed422Order d) {
  ByteMap m(2, 16);
  const int p = m.input(4);
  From bytes[4];
  placePair(bytes, 0, d, {p, s.y0}, {p, s.cb}, {p, s.y1}, {p, s.cr});
  m.output(bytes);
  return m;
}

// in: packed; out: Y, Cb, Cr.
constexpr ByteMap packedToPlanar422(Packed422Order o) {
  ByteMap m(2, 16);
  const int p = m.input(4);
  m.output({{p, o.y0}, {p, o.y1}});
  m.output({{p, o.cb}});
  m.output({{p, o.cr}});
  return m;
}

// in: Y, Cb, Cr; out: packed.
constexpr ByteMap planarToPacked422(Packed422Order o, int blockUnits) {
  ByteMap m(2, blockUnits);
  const int y = m.input(2), cb = m.input(1), cr = m.input(1);
  From bytes[4];
  placePair(bytes, 0, o, {y, 0}, {cb, 0}, {y, 1}, {cr, 0});
  m.output(bytes);
  return m;
}

// Exchanging the two bytes of every byte pair turns YCbCr422 into CbYCr422
// and back.
inline constexpr ByteMap kPairExchange = packedToPacked(kYCbCr422, kCbYCr422);
inline constexpr ByteMap kYCbCr422ToYCrCb422 = packedToPacked(kYCbCr422, kYCrCb422);
inline constexpr ByteMap kCbYCr422ToPlanar422 = packedToPlanar422(kCbYCr422);
inline constexpr ByteMap kYCbCr422ToPlanar422 = packedToPlanar422(kYCbCr422);
// The joins move blocks of 32 pixels (16 pairs); every output byte is the
// same source byte whatever the block size.
inline constexpr ByteMap kPlanar422ToCbYCr422 = planarToPacked422(kCbYCr422, 16);
inline constexpr ByteMap kPlanar422ToYCrCb422 = planarToPacked422(kYCrCb422, 16);
inline constexpr ByteMap kPlanar422ToYCbCr422 = planarToPacked422(kYCbCr422, 16);

// ---------------------------------------------------------------------------
// 4:2:2 to 4:2:0 (pair passes, units of one pixel pair) and 4:1:1 (row
// passes, units of four pixels)

// in: packed rows 2p, 2p+1; out: Y rows 2p, 2p+1, Cb row p, Cr row p.
constexpr ByteMap packedToPlanar420(Packed422Order o) {
  ByteMap m(2, 16);
  const int upper = m.input(4, kUpperRow), lower = m.input(4, kLowerRow);
  m.output({{upper, o.y0}, {upper, o.y1}}, kUpperRow);
  m.output({{lower, o.y0}, {lower, o.y1}}, kLowerRow);
  m.output({{upper, o.cb}});
  m.output({{upper, o.cr}});
  return m;
}

// in: packed rows 2p, 2p+1; out: Y rows 2p, 2p+1, chroma row p in pairs
// (Cb, Cr), or (Cr, Cb) with `crFirst`.
constexpr ByteMap packedToTwoPlane420(Packed422Order o, bool crFirst) {
  ByteMap m(2, 16);
  const int upper = m.input(4, kUpperRow), lower = m.input(4, kLowerRow);
  m.output({{upper, o.y0}, {upper, o.y1}}, kUpperRow);
  m.output({{lower, o.y0}, {lower, o.y1}}, kLowerRow);
  if (crFirst) m.output({{upper, o.cr}, {upper, o.cb}});
  else m.output({{upper, o.cb}, {upper, o.cr}});
  return m;
}

// in: packed; out: Y, Cb, Cr, keeping the chroma of the first pair of four
// pixels.
constexpr ByteMap packedToPlanar411(Packed422Order o) {
  ByteMap m(4, 8);
  const int p = m.input(8);
  m.output({{p, o.y0}, {p, o.y1}, {p, 4 + o.y0}, {p, 4 + o.y1}});
  m.output({{p, o.cb}});
  m.output({{p, o.cr}});
  return m;
}

// in: packed; out: Y, chroma pairs (Cb, Cr) of the first pair of four pixels.
constexpr ByteMap packedToTwoPlane411(Packed422Order o) {
  ByteMap m(4, 8);
  const int p = m.input(8);
  m.output({{p, o.y0}, {p, o.y1}, {p, 4 + o.y0}, {p, 4 + o.y1}});
  m.output({{p, o.cb}, {p, o.cr}});
  return m;
}

inline constexpr ByteMap kCbYCr422ToPlanar420 = packedToPlanar420(kCbYCr422);
inline constexpr ByteMap kYCbCr422ToPlanar420 = packedToPlanar420(kYCbCr422);
inline constexpr ByteMap kCbYCr422ToTwoPlane420 = packedToTwoPlane420(kCbYCr422, false);
inline constexpr ByteMap kYCbCr422ToTwoPlane420 = packedToTwoPlane420(kYCbCr422, false);
inline constexpr ByteMap kYCbCr422ToTwoPlaneYCrCb420 = packedToTwoPlane420(kYCbCr422, true);
inline constexpr ByteMap kCbYCr422ToPlanar411 = packedToPlanar411(kCbYCr422);
inline constexpr ByteMap kYCbCr422ToPlanar411 = packedToPlanar411(kYCbCr422);
inline constexpr ByteMap kYCbCr422ToTwoPlane411 = packedToTwoPlane411(kYCbCr422);

// in: Cb, Cr (4:2:2); out: chroma pairs (4:1:1) of every other 4:2:2 sample.
inline constexpr ByteMap kPlanar422ToTwoPlane411Chroma = [] {
  ByteMap m(4, 16);
  const int cb = m.input(2), cr = m.input(2);
  m.output({{cb, 0}, {cr, 0}});
  return m;
}();

// in: Cb, Cr (4:2:2); out: Cb, Cr (4:1:1), every other sample.
inline constexpr ByteMap kPlanar422ToPlanar411Chroma = [] {
  ByteMap m(4, 16);
  const int cb = m.input(2), cr = m.input(2);
  m.output({{cb, 0}});
  m.output({{cr, 0}});
  return m;
}();

// in: Cb row 2p, Cr row 2p (4:2:2); out: chroma pairs row p (4:2:0).
inline constexpr ByteMap kPlanar422ToTwoPlane420Chroma = [] {
  ByteMap m(2, 16);
  const int cb = m.input(1, kUpperRow), cr = m.input(1, kUpperRow);
  m.output({{cb, 0}, {cr, 0}});
  return m;
}();

// ---------------------------------------------------------------------------
// 4:2:0 to 4:2:2, 4:1:1 and 4:2:0 (pair passes unless noted)

// in: Y rows 2p, 2p+1, chroma pairs row p; out: packed rows 2p, 2p+1.
constexpr ByteMap twoPlane420ToPacked422(Packed422Order o) {
  ByteMap m(2, 16);
  const int upper = m.input(2, kUpperRow), lower = m.input(2, kLowerRow), c = m.input(2);
  From upperBytes[4], lowerBytes[4];
  placePair(upperBytes, 0, o, {upper, 0}, {c, 0}, {upper, 1}, {c, 1});
  placePair(lowerBytes, 0, o, {lower, 0}, {c, 0}, {lower, 1}, {c, 1});
  m.output(upperBytes, kUpperRow);
  m.output(lowerBytes, kLowerRow);
  return m;
}

// in: Y rows 2p, 2p+1, Cb row p, Cr row p; out: packed rows 2p, 2p+1.
constexpr ByteMap planar420ToPacked422(Packed422Order o) {
  ByteMap m(2, 16);
  const int upper = m.input(2, kUpperRow), lower = m.input(2, kLowerRow), cb = m.input(1), cr = m.input(1);
  From upperBytes[4], lowerBytes[4];
  placePair(upperBytes, 0, o, {upper, 0}, {cb, 0}, {upper, 1}, {cr, 0});
  placePair(lowerBytes, 0, o, {lower, 0}, {cb, 0}, {lower, 1}, {cr, 0});
  m.output(upperBytes, kUpperRow);
  m.output(lowerBytes, kLowerRow);
  return m;
}

inline constexpr ByteMap kTwoPlane420ToCbYCr422 = twoPlane420ToPacked422(kCbYCr422);
inline constexpr ByteMap kTwoPlane420ToYCbCr422 = twoPlane420ToPacked422(kYCbCr422);
inline constexpr ByteMap kPlanar420ToCbYCr422 = planar420ToPacked422(kCbYCr422);
inline constexpr ByteMap kPlanar420ToYCbCr422 = planar420ToPacked422(kYCbCr422);

// in: chroma pairs row p (4:2:0); out: Cb rows 2p, 2p+1, Cr rows 2p, 2p+1
// (4:1:1): samples 2j and 2j+1 become sample j of the two rows.
inline constexpr ByteMap kTwoPlane420ToPlanar411Chroma = [] {
  ByteMap m(4, 16);
  const int c = m.input(4);
  m.output({{c, 0}}, kUpperRow);
  m.output({{c, 2}}, kLowerRow);
  m.output({{c, 1}}, kUpperRow);
  m.output({{c, 3}}, kLowerRow);
  return m;
}();

// in: Cb row p, Cr row p (4:2:0); out: chroma pairs rows 2p, 2p+1 (4:1:1).
inline constexpr ByteMap kPlanar420ToTwoPlane411Chroma = [] {
  ByteMap m(4, 16);
  const int cb = m.input(2), cr = m.input(2);
  m.output({{cb, 0}, {cr, 0}}, kUpperRow);
  m.output({{cb, 1}, {cr, 1}}, kLowerRow);
  return m;
}();

// in: chroma pairs row p; out: Cb rows 2p, 2p+1, Cr rows 2p, 2p+1 (4:2:2).
inline constexpr ByteMap kTwoPlane420ToPlanar422Chroma = [] {
  ByteMap m(2, 16);
  const int c = m.input(2);
  m.output({{c, 0}}, kUpperRow);
  m.output({{c, 0}}, kLowerRow);
  m.output({{c, 1}}, kUpperRow);
  m.output({{c, 1}}, kLowerRow);
  return m;
}();

// in: Cb row p, Cr row p; out: Cb rows 2p, 2p+1, Cr rows 2p, 2p+1 (4:2:2).
inline constexpr ByteMap kPlanar420ToPlanar422Chroma = [] {
  ByteMap m(2, 16);
  const int cb = m.input(1), cr = m.input(1);
  m.output({{cb, 0}}, kUpperRow);
  m.output({{cb, 0}}, kLowerRow);
  m.output({{cr, 0}}, kUpperRow);
  m.output({{cr, 0}}, kLowerRow);
  return m;
}();

// Splitting chroma pairs into Cb and Cr, and joining them (row passes over
// chroma rows); a unit is `unitPixels` wide.
constexpr ByteMap splitChroma(int unitPixels) {  // in: pairs; out: Cb, Cr
  ByteMap m(unitPixels, 16);
  const int c = m.input(2);
  m.output({{c, 0}});
  m.output({{c, 1}});
  return m;
}
constexpr ByteMap joinChroma(int unitPixels) {  // in: Cb, Cr; out: pairs
  ByteMap m(unitPixels, 16);
  const int cb = m.input(1), cr = m.input(1);
  m.output({{cb, 0}, {cr, 0}});
  return m;
}
inline constexpr ByteMap kSplitChroma420 = splitChroma(2);
inline constexpr ByteMap kJoinChroma420 = joinChroma(2);

// Luma and chroma in one pass: in: Y rows 2p, 2p+1, chroma pairs row p; out:
// Y rows 2p, 2p+1, Cb row p, Cr row p.
inline constexpr ByteMap kTwoPlane420ToPlanar420 = [] {
  ByteMap m(2, 32);
  const int upper = m.input(2, kUpperRow), lower = m.input(2, kLowerRow), c = m.input(2);
  m.output({{upper, 0}, {upper, 1}}, kUpperRow);
  m.output({{lower, 0}, {lower, 1}}, kLowerRow);
  m.output({{c, 0}});
  m.output({{c, 1}});
  return m;
}();

// in: Y rows 2p, 2p+1, Cb row p, Cr row p; out: Y rows 2p, 2p+1, chroma
// pairs row p.
inline constexpr ByteMap kPlanar420ToTwoPlane420 = [] {
  ByteMap m(2, 32);
  const int upper = m.input(2, kUpperRow), lower = m.input(2, kLowerRow), cb = m.input(1), cr = m.input(1);
  m.output({{upper, 0}, {upper, 1}}, kUpperRow);
  m.output({{lower, 0}, {lower, 1}}, kLowerRow);
  m.output({{cb, 0}, {cr, 0}});
  return m;
}();

// ---------------------------------------------------------------------------
// 4:1:1 to 4:2:0 (pair passes), 4:2:2 and 4:1:1 (row passes); units of four
// pixels

// in: chroma pairs rows 2p, 2p+1 (4:1:1); out: Cb row p, Cr row p (4:2:0):
// sample j of the two rows becomes samples 2j and 2j+1.
inline constexpr ByteMap kTwoPlane411ToPlanar420Chroma = [] {
  ByteMap m(4, 16);
  const int upper = m.input(2, kUpperRow), lower = m.input(2, kLowerRow);
  m.output({{upper, 0}, {lower, 0}});
  m.output({{upper, 1}, {lower, 1}});
  return m;
}();

// in: Cb rows 2p, 2p+1, Cr rows 2p, 2p+1 (4:1:1); out: chroma pairs row p.
inline constexpr ByteMap kPlanar411ToTwoPlane420Chroma = [] {
  ByteMap m(4, 16);
  const int cbUpper = m.input(1, kUpperRow), cbLower = m.input(1, kLowerRow);
  const int crUpper = m.input(1, kUpperRow), crLower = m.input(1, kLowerRow);
  m.output({{cbUpper, 0}, {crUpper, 0}, {cbLower, 0}, {crLower, 0}});
  return m;
}();

// in: Cb rows 2p, 2p+1, Cr rows 2p, 2p+1 (4:1:1); out: Cb row p, Cr row p.
inline constexpr ByteMap kPlanar411ToPlanar420Chroma = [] {
  ByteMap m(4, 16);
  const int cbUpper = m.input(1, kUpperRow), cbLower = m.input(1, kLowerRow);
  const int crUpper = m.input(1, kUpperRow), crLower = m.input(1, kLowerRow);
  m.output({{cbUpper, 0}, {cbLower, 0}});
  m.output({{crUpper, 0}, {crLower, 0}});
  return m;
}();

// in: Y, chroma pairs; out: packed, each chroma pair serving two pixel pairs.
constexpr ByteMap twoPlane411ToPacked422(Packed422Order o) {
  ByteMap m(4, 8);
  const int y = m.input(4), c = m.input(2);
  From bytes[8];
  placePair(bytes, 0, o, {y, 0}, {c, 0}, {y, 1}, {c, 1});
  placePair(bytes, 4, o, {y, 2}, {c, 0}, {y, 3}, {c, 1});
  m.output(bytes);
  return m;
}

// in: Y, Cb, Cr; out: packed, each chroma sample serving two pixel pairs.
constexpr ByteMap planar411ToPacked422(Packed422Order o) {
  ByteMap m(4, 8);
  const int y = m.input(4), cb = m.input(1), cr = m.input(1);
  From bytes[8];
  placePair(bytes, 0, o, {y, 0}, {cb, 0}, {y, 1}, {cr, 0});
  placePair(bytes, 4, o, {y, 2}, {cb, 0}, {y, 3}, {cr, 0});
  m.output(bytes);
  return m;
}

inline constexpr ByteMap kTwoPlane411ToYCbCr422 = twoPlane411ToPacked422(kYCbCr422);
inline constexpr ByteMap kPlanar411ToYCbCr422 = planar411ToPacked422(kYCbCr422);

// in: chroma pairs; out: Cb, Cr (4:2:2), every sample twice.
inline constexpr ByteMap kTwoPlane411ToPlanar422Chroma = [] {
  ByteMap m(4, 16);
  const int c = m.input(2);
  m.output({{c, 0}, {c, 0}});
  m.output({{c, 1}, {c, 1}});
  return m;
}();

// in: Cb, Cr (4:1:1); out: Cb, Cr (4:2:2), every sample twice.
inline constexpr ByteMap kPlanar411ToPlanar422Chroma = [] {
  ByteMap m(4, 16);
  const int cb = m.input(1), cr = m.input(1);
  m.output({{cb, 0}, {cb, 0}});
  m.output({{cr, 0}, {cr, 0}});
  return m;
}();

inline constexpr ByteMap kSplitChroma411 = splitChroma(4);
inline constexpr ByteMap kJoinChroma411 = joinChroma(4);

}  // namespace zorcc::maps
