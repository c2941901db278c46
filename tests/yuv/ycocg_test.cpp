// YCoCg in both directions: every export against a per-pixel model written
// here from the transforms' definitions (exact, modulo 2^16 or modulo 2^32
// as each export works), pinned by worked examples; widths that reach every
// block count and tail, top-down and bottom-up rows, placements, padded
// steps (odd ones too) and aligned rows (the aligned and streaming paths),
// guard bytes around every plane; the 8-bit forms over all 2^24 inputs and
// their reversible round trips; the check order of every export.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/alloc_counter.h"
#include "support/call_plane.h"
#include "support/check_order.h"
#include "support/random.h"
#include "support/sweep.h"
#include "zorcc.h"

namespace zorcc {
namespace {

using test::Arrangement;
using test::CallPlane;
using test::Flush;
using test::PlaneShape;
using test::Rng;
using Tri = std::array<int64_t, 3>;

// ---------------------------------------------------------------------------
// The model
// ---------------------------------------------------------------------------

int64_t wrap16(int64_t v) { return int16_t(uint16_t(uint64_t(v))); }
// Keeps the low 32 bits and reads them as signed, so 2147483648 becomes -2147483648. The models
// carry 64-bit values, which leaves room for the unwrapped sum before this runs.
int64_t wrap32(int64_t v) { return int32_t(uint32_t(uint64_t(v))); }
// Clamping and wrapping part ways as soon as a value leaves the range: 32768 becomes 32767 here
// but -32768 in wrap16. Which of the two an export's model uses is therefore part of its contract.
int64_t sat16(int64_t v) { return v < -32768 ? -32768 : v > 32767 ? 32767 : v; }
// In the 8-bit inverse models this runs after wrap16, so a sum of 32768 first turns into -32768
// and then clamps to 0, not to 255.
int64_t sat8(int64_t v) { return v < 0 ? 0 : v > 255 ? 255 : v; }
// Shifts of negative values round toward minus infinity.
int64_t floorDiv(int64_t v, int64_t d) { return v >= 0 ? v / d : -((-v + d - 1) / d); }

// Wrapping applied after every step: none (exact), modulo 2^16 or 2^32.
using Wrap = int64_t (*)(int64_t);
// Fills the Wrap slot of the lifting functions when the stored type is wide enough for every
// intermediate value, as with 8-bit sources in 16-bit planes or 16-bit sources in 32-bit planes.
int64_t exact(int64_t v) { return v; }

// The added 2 and 1 are half of the divisors, so each result is rounded to nearest with ties going
// up. For (10, 200, 30): Y = floor(442 / 4) = 110, Co = floor(-19 / 2) = -10, Cg = floor(362 / 4)
// = 90. A truncating division would give Co = -9, hence floorDiv.
Tri plainForward(const Tri& rgb) {
  const int64_t r = rgb[0], g = rgb[1], b = rgb[2];
  return {floorDiv(r + 2 * g + b + 2, 4), floorDiv(r - b + 1, 2), floorDiv(2 * g - r - b + 2, 4)};
}
// Only sums and differences occur here, so wrapping once at the end equals wrapping after every
// step. Stored (64, 128, -64) gives (256, 0, 0), and it is the later sat8 that turns 256 into 255.
Tri plainInverse(const Tri& ycc, Wrap w) {
  const int64_t y = ycc[0], co = ycc[1], cg = ycc[2];
  return {w(y + co - cg), w(y + cg), w(y - co - cg)};
}
// Each step must be wrapped before the next, because halving a wrapped value differs from wrapping
// a halved one. For (32767, -32768, -32768) under wrap16: co = 65535 becomes -1, t = -32769
// becomes 32767, cg = -65535 becomes 1, and Y is 32767. Under exact the same pixel gives (-16385,
// 65535, -32767).
Tri liftForward(const Tri& rgb, Wrap w) {
  const int64_t co = w(rgb[0] - rgb[2]);
  const int64_t t = w(rgb[2] + floorDiv(co, 2));
  const int64_t cg = w(rgb[1] - t);
  return {w(t + floorDiv(cg, 2)), co, cg};
}
// Runs the steps of liftForward backwards. Each one subtracts the same floored half that the
// forward step added, so the rounding cancels, and so does the wrapping when both directions use
// the same w. Stored (63, 255, -127): t = 63 + 64 = 127, g = 0, b = 127 - 127 = 0, r = 255.
Tri liftInverse(const Tri& ycc, Wrap w) {
  const int64_t t = w(ycc[0] - floorDiv(ycc[2], 2));
  const int64_t g = w(ycc[2] + t);
  const int64_t b = w(t - floorDiv(ycc[1], 2));
  return {w(b + ycc[1]), g, b};
}
// Applies a per-sample narrowing to all three results of a transform, after the transform has
// finished; narrowing earlier would change what the lifting steps see.
template <typename F>
Tri each(const Tri& v, F f) {
  return {f(v[0]), f(v[1]), f(v[2])};
}

// ---------------------------------------------------------------------------
// The exports
// ---------------------------------------------------------------------------

enum class Dir { Forward, Inverse };

// The arguments of one call: a pixel-order side and a planar side.
struct Args {
  const void* src = nullptr;
  void* dst = nullptr;
  // Untyped because the same three slots are destinations for a forward export and sources for an
  // inverse one, with samples of 1, 2 or 4 bytes. planesOf gives them their type back at the call.
  std::array<void*, 3> planes{};
  bool planeArray = true;  // false: the plane array pointer is null
  // Steps are in bytes. Which of them belongs to the pixel side depends on the direction: srcStep
  // for forward exports, dstStep for inverse ones. Sides::bind fills them accordingly.
  int32_t srcStep = 0, dstStep = 0;
  RoiSize roi{0, 0};
  int32_t alpha = 0;

  template <typename T>
  const T* in() const {
    return static_cast<const T*>(src);
  }
  template <typename T>
  T* out() const {
    return static_cast<T*>(dst);
  }
};

// A call's plane array of T (or a null array), alive for the call.
template <typename T>
struct PlaneArray {
  // Held by value, so the pointer that get() returns points into this object and is valid only
  // while the object lives. In the call macros it is a temporary that lasts until the export has
  // returned.
  T* p[3];
  bool present;
  // Null here stands for a missing plane array, a different case from an array that is present but
  // holds a null plane. ChecksInOrder tries both.
  T* const* get() const { return present ? p : nullptr; }
};
// T may be const-qualified: the inverse macros ask for const samples, and the cast from void* adds
// the const.
template <typename T>
PlaneArray<T> planesOf(const Args& a) {
  return {{static_cast<T*>(a.planes[0]), static_cast<T*>(a.planes[1]), static_cast<T*>(a.planes[2])}, a.planeArray};
}

// One row of the table that drives the tests. Layout, model and call must agree with one another,
// since the helpers read and write samples purely by the sizes, channel count and order given
// here.
struct Export {
  std::string name;
  Dir dir;
  int pixelBytes;  // 1 or 2 (8-bit or signed 16-bit samples)
  int channels;    // 3 or 4
  bool rgbOrder;   // samples R, G, B in memory (else B, G, R)
  int planeBytes;  // 1 (offset form), 2 or 4
  // The status expected for a zero or negative width or height: StatusBadSize when true, StatusOk
  // when false. It is recorded for each export because it follows neither the direction nor the
  // sample type.
  bool emptyIsBadSize;
  // Forward: (R, G, B) to the stored (Y, Co, Cg); inverse: the stored
  // (Y, Co, Cg) to the stored (R, G, B).
  std::function<Tri(const Tri&)> model;
  // Takes the shared Args and passes on what the export's own signature needs, so tests can run
  // every export through one call shape.
  std::function<StatusCode(Args&)> call;
};

// Only an upper limit is needed. For 8-bit input the plain chroma lies in -127..128, so adding 128
// gives 1..256, and 256 alone overflows a byte. Pure red has Co = 128, which is stored as 255.
Tri offsetForward(const Tri& rgb) {
  const Tri v = plainForward(rgb);
  return {v[0], std::min<int64_t>(v[1] + 128, 255), std::min<int64_t>(v[2] + 128, 255)};
}
// The offsets of 128 are folded into the constants: they cancel for R, leave -128 for G and add up
// to +256 for B. Stored (64, 255, 64) gives R = 255, G = 0 and B = 1; the 1 comes from the Co that
// was limited to 255 on the way in.
Tri offsetInverse(const Tri& s) {
  return {sat8(s[0] + s[1] - s[2]), sat8(s[0] + s[2] - 128), sat8(s[0] - s[1] - s[2] + 256)};
}

// In and Out must be the sample types of the named export. The lambda captures nothing, and the
// plane array is built inside the call expression, so its pointer stays valid until the export
// returns.
#define FWD(fn, In, Out) \
  [](Args& a) { return fn(a.in<In>(), a.srcStep, planesOf<Out>(a).get(), a.dstStep, a.roi); }
// Mirror of FWD: srcStep now describes the planes and dstStep the pixels, and the planes are
// passed as pointers to const samples.
#define INV(fn, In, Out) \
  [](Args& a) { return fn(planesOf<const In>(a).get(), a.srcStep, a.out<Out>(), a.dstStep, a.roi); }
// Args carries alpha as a 32-bit value, and Out(...) narrows it to the pixel's sample type. Tests
// that compare alpha later must choose one that fits, or the comparison would fail.
#define INV_ALPHA(fn, In, Out)                                                                         \
  [](Args& a) {                                                                                        \
    return fn(planesOf<const In>(a).get(), a.srcStep, a.out<Out>(), a.dstStep, a.roi, Out(a.alpha)); \
  }

// The table is a function-local static, built on first use and never changed. References to its
// entries, as returned by exportNamed and the fixture's e(), therefore stay valid for the whole
// run, and an index names the same export each time.
const std::vector<Export>& exports() {
  const auto plain = [](const Tri& v) { return plainForward(v); };
  const auto lift = [](const Tri& v) { return liftForward(v, exact); };
  // The exact result is saturated at the end. For (-32768, 32767, -32768) the exact Cg is
  // floor(131072 / 4) = 32768, which is stored as 32767.
  const auto plain16 = [](const Tri& v) { return each(plainForward(v), sat16); };
  // Wraps inside the transform instead of saturating after it. That keeps the 16-bit reversible
  // form invertible even where the true Co needs 17 bits.
  const auto lift16 = [](const Tri& v) { return liftForward(v, wrap16); };
  // The order is wrap first, clamp second. Planes (32767, 0, 1) give G = 32768, which wraps to
  // -32768 and clamps to 0; clamping the unwrapped sum would give 255.
  const auto toU8 = [](const Tri& v) { return each(plainInverse(v, wrap16), sat8); };
  const auto toU8Rev = [](const Tri& v) { return each(liftInverse(v, wrap16), sat8); };
  const auto to16 = [](const Tri& v) { return plainInverse(v, wrap16); };
  const auto to16Rev = [](const Tri& v) { return liftInverse(v, wrap16); };
  // Keeps the low 16 bits of the sum, with no saturation: Y = 65536 with zero chroma comes out as
  // 0.
  const auto from32 = [](const Tri& v) { return each(plainInverse(v, wrap32), wrap16); };
  // Must compute modulo 2^32 and narrow only at the end, since halving moves bit 16 of the chroma
  // into the result. Stored (0, 0, 65536) gives t = -32768 and G = 32768, which narrows to -32768.
  // Narrowing the inputs first would give 0 everywhere.
  const auto from32Rev = [](const Tri& v) { return each(liftInverse(v, wrap32), wrap16); };
  using D = Dir;
  // Column order: name, direction, bytes per pixel sample, channels, RGB order, bytes per plane
  // sample, status for an empty region, model, call. A new row is picked up by the parameterized
  // tests without further changes; the worked examples have to name it explicitly.
  static const std::vector<Export> table = {
      {"zoriBGRToYCoCg_8u16s_C3P3R", D::Forward, 1, 3, false, 2, true, plain,
       FWD(zoriBGRToYCoCg_8u16s_C3P3R, uint8_t, int16_t)},
      {"zoriBGRToYCoCg_8u16s_C4P3R", D::Forward, 1, 4, false, 2, true, plain,
       FWD(zoriBGRToYCoCg_8u16s_C4P3R, uint8_t, int16_t)},
      {"zoriBGRToYCoCg_Rev_8u16s_C3P3R", D::Forward, 1, 3, false, 2, true, lift,
       FWD(zoriBGRToYCoCg_Rev_8u16s_C3P3R, uint8_t, int16_t)},
      {"zoriBGRToYCoCg_Rev_8u16s_C4P3R", D::Forward, 1, 4, false, 2, true, lift,
       FWD(zoriBGRToYCoCg_Rev_8u16s_C4P3R, uint8_t, int16_t)},
      {"zoriRGBToYCoCg_8u_C3P3R", D::Forward, 1, 3, true, 1, true, offsetForward,
       FWD(zoriRGBToYCoCg_8u_C3P3R, uint8_t, uint8_t)},

      {"zoriSBGRToYCoCg_16s32s_C3P3R", D::Forward, 2, 3, false, 4, true, plain,
       FWD(zoriSBGRToYCoCg_16s32s_C3P3R, int16_t, int32_t)},
      {"zoriSBGRToYCoCg_16s32s_C4P3R", D::Forward, 2, 4, false, 4, false, plain,
       FWD(zoriSBGRToYCoCg_16s32s_C4P3R, int16_t, int32_t)},
      {"zoriSBGRToYCoCg_16s_C3P3R", D::Forward, 2, 3, false, 2, true, plain16,
       FWD(zoriSBGRToYCoCg_16s_C3P3R, int16_t, int16_t)},
      {"zoriSBGRToYCoCg_16s_C4P3R", D::Forward, 2, 4, false, 2, true, plain16,
       FWD(zoriSBGRToYCoCg_16s_C4P3R, int16_t, int16_t)},
      {"zoriSBGRToYCoCg_Rev_16s32s_C3P3R", D::Forward, 2, 3, false, 4, true, lift,
       FWD(zoriSBGRToYCoCg_Rev_16s32s_C3P3R, int16_t, int32_t)},
      {"zoriSBGRToYCoCg_Rev_16s32s_C4P3R", D::Forward, 2, 4, false, 4, false, lift,
       FWD(zoriSBGRToYCoCg_Rev_16s32s_C4P3R, int16_t, int32_t)},
      {"zoriSBGRToYCoCg_Rev_16s_C3P3R", D::Forward, 2, 3, false, 2, false, lift16,
       FWD(zoriSBGRToYCoCg_Rev_16s_C3P3R, int16_t, int16_t)},
      {"zoriSBGRToYCoCg_Rev_16s_C4P3R", D::Forward, 2, 4, false, 2, false, lift16,
       FWD(zoriSBGRToYCoCg_Rev_16s_C4P3R, int16_t, int16_t)},

      {"zoriYCoCgToBGR_16s8u_P3C3R", D::Inverse, 1, 3, false, 2, false, toU8,
       INV(zoriYCoCgToBGR_16s8u_P3C3R, int16_t, uint8_t)},
      {"zoriYCoCgToBGR_16s8u_P3C4R", D::Inverse, 1, 4, false, 2, false, toU8,
       INV_ALPHA(zoriYCoCgToBGR_16s8u_P3C4R, int16_t, uint8_t)},
      {"zoriYCoCgToBGR_Rev_16s8u_P3C3R", D::Inverse, 1, 3, false, 2, false, toU8Rev,
       INV(zoriYCoCgToBGR_Rev_16s8u_P3C3R, int16_t, uint8_t)},
      {"zoriYCoCgToBGR_Rev_16s8u_P3C4R", D::Inverse, 1, 4, false, 2, false, toU8Rev,
       INV_ALPHA(zoriYCoCgToBGR_Rev_16s8u_P3C4R, int16_t, uint8_t)},
      {"zoriYCoCgToRGB_8u_P3C3R", D::Inverse, 1, 3, true, 1, false, offsetInverse,
       INV(zoriYCoCgToRGB_8u_P3C3R, uint8_t, uint8_t)},

      {"zoriYCoCgToSBGR_16s_P3C3R", D::Inverse, 2, 3, false, 2, false, to16,
       INV(zoriYCoCgToSBGR_16s_P3C3R, int16_t, int16_t)},
      {"zoriYCoCgToSBGR_16s_P3C4R", D::Inverse, 2, 4, false, 2, true, to16,
       INV_ALPHA(zoriYCoCgToSBGR_16s_P3C4R, int16_t, int16_t)},
      {"zoriYCoCgToSBGR_32s16s_P3C3R", D::Inverse, 2, 3, false, 4, true, from32,
       INV(zoriYCoCgToSBGR_32s16s_P3C3R, int32_t, int16_t)},
      {"zoriYCoCgToSBGR_32s16s_P3C4R", D::Inverse, 2, 4, false, 4, true, from32,
       INV_ALPHA(zoriYCoCgToSBGR_32s16s_P3C4R, int32_t, int16_t)},
      {"zoriYCoCgToSBGR_Rev_16s_P3C3R", D::Inverse, 2, 3, false, 2, false, to16Rev,
       INV(zoriYCoCgToSBGR_Rev_16s_P3C3R, int16_t, int16_t)},
      {"zoriYCoCgToSBGR_Rev_16s_P3C4R", D::Inverse, 2, 4, false, 2, false, to16Rev,
       INV_ALPHA(zoriYCoCgToSBGR_Rev_16s_P3C4R, int16_t, int16_t)},
      {"zoriYCoCgToSBGR_Rev_32s16s_P3C3R", D::Inverse, 2, 3, false, 4, false, from32Rev,
       INV(zoriYCoCgToSBGR_Rev_32s16s_P3C3R, int32_t, int16_t)},
      {"zoriYCoCgToSBGR_Rev_32s16s_P3C4R", D::Inverse, 2, 4, false, 4, false, from32Rev,
       INV_ALPHA(zoriYCoCgToSBGR_Rev_32s16s_P3C4R, int32_t, int16_t)},
  };
  return table;
}

const Export& exportNamed(const std::string& name) {
  for (const Export& e : exports())
    if (e.name == name) return e;
  // Records the failure without stopping, since a function that returns a value can't use the
  // fatal form. The first entry is returned so the caller still has a valid reference.
  ADD_FAILURE() << "no export " << name;
  return exports()[0];
}

// ---------------------------------------------------------------------------
// Sides
// ---------------------------------------------------------------------------

int64_t getSample(const CallPlane& p, int bytes, int64_t r, int64_t i) {
  // One-byte samples are read as unsigned and the wider ones as signed, in pixels and planes
  // alike. This lets the results compare directly with the models' 64-bit values.
  if (bytes == 1) return p.get<uint8_t>(r, i);
  if (bytes == 2) return p.get<int16_t>(r, i);
  return p.get<int32_t>(r, i);
}
// Stores the low bits of v in the sample's type. Callers pass values that already fit, so a later
// getSample returns the same number.
void setSample(CallPlane& p, int bytes, int64_t r, int64_t i, int64_t v) {
  if (bytes == 1) p.set<uint8_t>(r, i, uint8_t(v));
  else if (bytes == 2) p.set<int16_t>(r, i, int16_t(v));
  else p.set<int32_t>(r, i, int32_t(v));
}

// A sample of `bytes` bytes, often one of the values that decide wrapping
// and saturation.
int64_t drawSample(int bytes, Rng& rng) {
  // Both ends of the 16-bit range, its half-way points, and the neighbourhoods of 0, 128 and 256.
  // Uniform draws would seldom hit these, let alone in several channels of one pixel.
  static constexpr int64_t k16[] = {-32768, -32767, -16385, -16384, -256, -255, -128, -1, 0,
                                    1,      127,    128,    255,    256,  16383, 16384, 32766, 32767};
  // Both ends of the 32-bit range plus values around 2^15 and 2^16, where keeping the low 16 bits
  // of a result changes its sign or drops a carry.
  static constexpr int64_t k32[] = {INT32_MIN, INT32_MIN + 1, -65536, -65535, -32769, -32768, -1,       0,
                                    1,         32767,         32768,  65535,  65536,  INT32_MAX - 1, INT32_MAX};
  // About a third of the draws come from the boundary values. The rest are spread over the range,
  // so ordinary pixels and mixtures of both appear in the same row.
  const bool extreme = rng.below(3) == 0;
  if (bytes == 1) return extreme ? rng.extremeByte() : rng.byte();
  if (bytes == 2) return extreme ? k16[rng.below(std::size(k16))] : int16_t(uint16_t(rng.next()));
  // Half of the remaining 32-bit draws span the whole type and half lie in -131072..131071.
  // Without the second half, nearly all values would be far larger than anything a 16-bit source
  // can produce.
  if (extreme) return k32[rng.below(std::size(k32))];
  // Small values too, where the reversible shifts meet bit 16.
  return rng.below(2) ? int64_t(int32_t(uint32_t(rng.next()))) : int64_t(int32_t(rng.next() % 262144) - 131072);
}

// The pixel-order side and the planar side of one call (the three planes
// share one step and one row direction).
struct Sides {
  CallPlane pixel;
  std::vector<CallPlane> planes;

  // oddSteps: every step an odd number of bytes, so that rows of 16-bit and
  // 32-bit samples start off their natural alignment.
  Sides(const Export& e, int32_t w, int32_t h, Arrangement arrangement, Rng& rng, bool oddSteps = false)
      : pixel(plane(int64_t(w) * e.channels * e.pixelBytes, h, e.pixelBytes, arrangement, rng,
                    drawShape(arrangement, rng), oddSteps)) {
    // The planes share one step and one row direction, not the placement.
    const Shape shape = drawShape(arrangement, rng);
    // Reserving up front means the vector does not have to grow, and so relocate its elements,
    // while the three planes are added.
    planes.reserve(3);
    // One shape for all three planes gives them equal steps and row direction, which the single
    // step argument of the exports requires. The placement is still drawn separately for each
    // plane inside plane().
    for (int i = 0; i < 3; ++i)
      planes.push_back(plane(int64_t(w) * e.planeBytes, h, e.planeBytes, arrangement, rng, shape, oddSteps));
  }

  struct Shape {
    // Counted in 16-byte blocks for the Aligned arrangement and in whole samples otherwise, so a
    // shape means something only together with the arrangement it was drawn for.
    int64_t padUnits;
    Flush flush;
    bool bottomUp;
  };
  // Aligned shapes are top-down with at most one extra block of padding. Otherwise about a third
  // have no padding and the rest get 0 to 11 samples of it, a quarter each are flush with the
  // start or the end, and a quarter are bottom-up.
  static Shape drawShape(Arrangement arrangement, Rng& rng) {
    if (arrangement == Arrangement::Aligned) return {int64_t(rng.below(2)), Flush::None, false};
    const uint32_t f = rng.below(4);
    return {rng.below(3) == 0 ? 0 : int64_t(rng.below(12)), f == 1 ? Flush::Start : f == 2 ? Flush::End : Flush::None,
            rng.below(4) == 0};
  }
  // Aligned: every row start on a 16-byte boundary. Otherwise any
  // placement and pad that keep the samples naturally aligned, or with
  // oddSteps any placement and an odd step.
  static CallPlane plane(int64_t rowBytes, int32_t h, int sampleBytes, Arrangement arrangement, Rng& rng,
                         const Shape& shape, bool oddSteps) {
    PlaneShape ps;
    ps.flush = shape.flush;
    if (arrangement == Arrangement::Aligned) {
      // Fills the row up to the next multiple of 16, then adds whole blocks so the alignment
      // holds. A row of 21 three-byte pixels has 63 bytes: 63 % 16 = 15, so the pad is 1 and the
      // row takes 64 bytes, or 80 with one extra block.
      ps.pad = (16 - rowBytes % 16) % 16 + 16 * shape.padUnits;
      // An empty row needs no filling up and may have drawn no extra block; this still leaves it a
      // nonzero length.
      if (rowBytes + ps.pad == 0) ps.pad = 16;
    } else if (oddSteps) {
      // For 2- and 4-byte samples both the row and the padding units are even, so the extra byte
      // makes the total odd. Seven 16-bit BGR pixels take 42 bytes; with two units of padding the
      // pad is 5 and the total 47.
      ps.pad = shape.padUnits * sampleBytes + (rowBytes % 2 == 0 ? 1 : 0);
      // Any byte offset within 16, with no regard for the sample size, so even the first row may
      // start off its natural alignment.
      ps.placement = int(rng.below(16));
    } else {
      ps.pad = shape.padUnits * sampleBytes;
      // A multiple of the sample size below 16: 0, 4, 8 or 12 for 4-byte samples, any of 16
      // offsets for bytes. Together with a pad of whole samples, this keeps every row naturally
      // aligned.
      ps.placement = int(rng.below(uint32_t(16 / sampleBytes))) * sampleBytes;
    }
    return CallPlane(rowBytes, h, ps, shape.bottomUp);
  }

  // Fills in pointers and steps only; the caller sets the region and alpha. The pointers refer to
  // memory owned by this object, so it must outlive every call made with a. Taking the step of
  // plane 0 for all three relies on the constructor giving them one shape.
  void bind(Args& a, const Export& e) {
    for (int i = 0; i < 3; ++i) a.planes[size_t(i)] = planes[size_t(i)].ptr();
    if (e.dir == Dir::Forward) {
      a.src = pixel.ptr();
      a.srcStep = pixel.step();
      a.dstStep = planes[0].step();
    } else {
      a.dst = pixel.ptr();
      a.dstStep = pixel.step();
      a.srcStep = planes[0].step();
    }
  }
  ::testing::AssertionResult intact() const {
    // The pixel side is checked first and the first damaged side is reported, so a failure message
    // names one side even if several were hit.
    if (auto r = pixel.intact(); !r) return r << " (pixel side)";
    for (size_t i = 0; i < planes.size(); ++i)
      if (auto r = planes[i].intact(); !r) return r << " (plane " << i << ")";
    return ::testing::AssertionSuccess();
  }
  // A copy of the rows of all four buffers, pixel side first. Comparing two such copies shows
  // whether a call changed anything, in its source as well as in its destination.
  std::vector<std::vector<uint8_t>> contents() const {
    std::vector<std::vector<uint8_t>> out{pixel.rows()};
    for (const auto& p : planes) out.push_back(p.rows());
    return out;
  }
};

// Memory positions of R, G, B in a pixel.
std::array<int, 3> rgbPositions(const Export& e) { return e.rgbOrder ? std::array{0, 1, 2} : std::array{2, 1, 0}; }

// Draws every source sample and also fills the destination with random bytes. Without the latter,
// a sample the export failed to write could still hold a plausible value such as 0 and match the
// model.
void fillSource(const Export& e, Sides& s, int32_t w, int32_t h, Rng& rng) {
  CallPlane& pix = s.pixel;
  if (e.dir == Dir::Forward) {
    // The loop covers all channels, the fourth included. The models never see that channel, so an
    // export that let it leak into a plane would disagree with them.
    for (int32_t r = 0; r < h; ++r)
      for (int64_t i = 0; i < int64_t(w) * e.channels; ++i) setSample(pix, e.pixelBytes, r, i, drawSample(e.pixelBytes, rng));
    for (auto& p : s.planes) p.memory().fillRandom(rng.next());
  } else {
    for (auto& p : s.planes)
      for (int32_t r = 0; r < h; ++r)
        for (int64_t x = 0; x < w; ++x) setSample(p, e.planeBytes, r, x, drawSample(e.planeBytes, rng));
    pix.memory().fillRandom(rng.next());
  }
}

// Every pixel of the region against the model.
::testing::AssertionResult matchesModel(const Export& e, const Sides& s, int32_t w, int32_t h, int64_t alpha) {
  // The models speak of R, G, B, while memory may hold B, G, R. This mapping is applied to the
  // source of a forward export and to the result of an inverse one.
  const auto pos = rgbPositions(e);
  for (int32_t r = 0; r < h; ++r)
    for (int64_t x = 0; x < w; ++x) {
      const int64_t at = x * e.channels;
      Tri in, want, got;
      if (e.dir == Dir::Forward) {
        for (int c = 0; c < 3; ++c) in[size_t(c)] = getSample(s.pixel, e.pixelBytes, r, at + pos[size_t(c)]);
        want = e.model(in);
        for (int c = 0; c < 3; ++c) got[size_t(c)] = getSample(s.planes[size_t(c)], e.planeBytes, r, x);
      } else {
        for (int c = 0; c < 3; ++c) in[size_t(c)] = getSample(s.planes[size_t(c)], e.planeBytes, r, x);
        want = e.model(in);
        for (int c = 0; c < 3; ++c) got[size_t(c)] = getSample(s.pixel, e.pixelBytes, r, at + pos[size_t(c)]);
        // Only inverse exports with four channels write alpha. It is read back in the pixel's own
        // sample type, so the expected value has to lie within that type's range.
        if (e.channels == 4 && getSample(s.pixel, e.pixelBytes, r, at + 3) != alpha)
          return ::testing::AssertionFailure() << "alpha at row " << r << " pixel " << x;
      }
      if (got != want)
        return ::testing::AssertionFailure()
               << "row " << r << " pixel " << x << " of " << w << ": in (" << in[0] << ", " << in[1] << ", " << in[2]
               << ") got (" << got[0] << ", " << got[1] << ", " << got[2] << ") want (" << want[0] << ", "
               << want[1] << ", " << want[2] << ")";
    }
  return ::testing::AssertionSuccess();
}

std::vector<int32_t> widths() {
  std::vector<int32_t> w;
  // The full sweep takes every width from 1 to 40 and a few longer ones. The short list keeps the
  // neighbours of multiples of 8 and 16, such as 15, 16, 17 and 31, 32, 33, where a tail appears
  // or vanishes.
  if (test::kFullSweep) {
    for (int32_t i = 1; i <= 40; ++i) w.push_back(i);
    for (int32_t i : {47, 48, 63, 64, 100, 131}) w.push_back(i);
  } else {
    w = {1, 3, 4, 7, 8, 9, 12, 15, 16, 17, 20, 23, 24, 27, 31, 32, 33, 39};
  }
  return w;
}

// ---------------------------------------------------------------------------
// Worked examples: each run on a row of 21 copies (blocks and tail) and on
// the model.
// ---------------------------------------------------------------------------

struct Example {
  const char* exportName;
  Tri in;    // forward: R, G, B; inverse: the stored Y, Co, Cg
  Tri want;  // forward: the stored Y, Co, Cg; inverse: R, G, B
};

// The values are worked out by hand from the definitions, so they check the models too. Take
// (32767, -5, -32768) through the plain form: Y = floor(-9 / 4) = -3, Co = floor(65536 / 2) =
// 32768, saturated to 32767, and Cg = floor(-7 / 4) = -2.
const Example kExamples[] = {
    // 8-bit sources: black, white, pure red, green, blue, and (10, 200, 30).
    {"zoriBGRToYCoCg_8u16s_C3P3R", {0, 0, 0}, {0, 0, 0}},
    {"zoriBGRToYCoCg_8u16s_C3P3R", {255, 255, 255}, {255, 0, 0}},
    {"zoriBGRToYCoCg_8u16s_C3P3R", {255, 0, 0}, {64, 128, -64}},
    {"zoriBGRToYCoCg_8u16s_C4P3R", {0, 255, 0}, {128, 0, 128}},
    {"zoriBGRToYCoCg_8u16s_C4P3R", {0, 0, 255}, {64, -127, -64}},
    {"zoriBGRToYCoCg_8u16s_C3P3R", {10, 200, 30}, {110, -10, 90}},
    {"zoriBGRToYCoCg_Rev_8u16s_C3P3R", {255, 0, 0}, {63, 255, -127}},
    {"zoriBGRToYCoCg_Rev_8u16s_C4P3R", {0, 255, 0}, {127, 0, 255}},
    {"zoriBGRToYCoCg_Rev_8u16s_C3P3R", {0, 0, 255}, {63, -255, -127}},
    {"zoriBGRToYCoCg_Rev_8u16s_C4P3R", {10, 200, 30}, {110, -20, 180}},
    {"zoriRGBToYCoCg_8u_C3P3R", {0, 0, 0}, {0, 128, 128}},
    {"zoriRGBToYCoCg_8u_C3P3R", {255, 255, 255}, {255, 128, 128}},
    {"zoriRGBToYCoCg_8u_C3P3R", {255, 0, 0}, {64, 255, 64}},
    {"zoriRGBToYCoCg_8u_C3P3R", {0, 255, 0}, {128, 128, 255}},
    {"zoriRGBToYCoCg_8u_C3P3R", {0, 0, 255}, {64, 1, 64}},
    // Signed 16-bit sources (R, G, B): B = G = -32768, R = 32767.
    {"zoriSBGRToYCoCg_16s32s_C3P3R", {32767, -32768, -32768}, {-16384, 32768, -16384}},
    {"zoriSBGRToYCoCg_Rev_16s32s_C4P3R", {32767, -32768, -32768}, {-16385, 65535, -32767}},
    {"zoriSBGRToYCoCg_Rev_16s_C3P3R", {32767, -32768, -32768}, {32767, -1, 1}},
    {"zoriSBGRToYCoCg_Rev_16s_C4P3R", {32767, -32768, -32768}, {32767, -1, 1}},
    // Co and Cg of 32768 narrowed to 16 bits: saturated.
    {"zoriSBGRToYCoCg_16s_C3P3R", {32767, -5, -32768}, {-3, 32767, -2}},
    {"zoriSBGRToYCoCg_16s_C4P3R", {-32768, 32767, -32768}, {0, 0, 32767}},
    {"zoriSBGRToYCoCg_16s_C4P3R", {-7, -7, -7}, {-7, 0, 0}},
    // Planes to 8-bit: pure red, the wrap of 32768 to 0, offset-form planes.
    {"zoriYCoCgToBGR_16s8u_P3C3R", {64, 128, -64}, {255, 0, 0}},
    {"zoriYCoCgToBGR_16s8u_P3C4R", {32767, 0, 1}, {255, 0, 255}},
    {"zoriYCoCgToBGR_Rev_16s8u_P3C3R", {63, 255, -127}, {255, 0, 0}},
    {"zoriYCoCgToRGB_8u_P3C3R", {0, 128, 128}, {0, 0, 0}},
    {"zoriYCoCgToRGB_8u_P3C3R", {255, 128, 128}, {255, 255, 255}},
    {"zoriYCoCgToRGB_8u_P3C3R", {64, 255, 64}, {255, 0, 1}},
    {"zoriYCoCgToRGB_8u_P3C3R", {128, 128, 255}, {1, 255, 1}},
    // Planes to signed 16-bit (R, G, B).
    {"zoriYCoCgToSBGR_16s_P3C3R", {32767, 1, 0}, {-32768, 32767, 32766}},
    {"zoriYCoCgToSBGR_32s16s_P3C4R", {65536, 0, 0}, {0, 0, 0}},
    {"zoriYCoCgToSBGR_Rev_16s_P3C4R", {32767, -1, 1}, {32767, -32768, -32768}},
    {"zoriYCoCgToSBGR_Rev_32s16s_P3C3R", {-16385, 65535, -32767}, {32767, -32768, -32768}},
    {"zoriYCoCgToSBGR_Rev_32s16s_P3C4R", {0, 0, 65536}, {-32768, -32768, -32768}},
    {"zoriYCoCgToSBGR_Rev_16s_P3C3R", {0, 0, 0}, {0, 0, 0}},
};

TEST(YCoCg, WorkedExamples) {
  constexpr int32_t kWidth = 21;
  for (const Example& ex : kExamples) {
    SCOPED_TRACE(ex.exportName);
    const Export& e = exportNamed(ex.exportName);
    // The model is checked before the export. A failure here points at the model or the example,
    // while one further down with this passing points at the export.
    EXPECT_EQ(e.model(ex.in), ex.want) << "the model";
    Rng rng(test::seedOf(ex.exportName));
    Sides s(e, kWidth, 1, Arrangement::Aligned, rng);
    // Runs before the example's samples are written, so the random values stay only in the fourth
    // channel and in the destination. A four-channel forward export must give the same planes
    // whatever that channel holds.
    fillSource(e, s, kWidth, 1, rng);
    const auto pos = rgbPositions(e);
    for (int64_t x = 0; x < kWidth; ++x)
      for (int c = 0; c < 3; ++c) {
        if (e.dir == Dir::Forward) setSample(s.pixel, e.pixelBytes, 0, x * e.channels + pos[size_t(c)], ex.in[size_t(c)]);
        else setSample(s.planes[size_t(c)], e.planeBytes, 0, x, ex.in[size_t(c)]);
      }
    Args a;
    s.bind(a, e);
    a.roi = {kWidth, 1};
    // Used only by the four-channel inverse exports; the other call wrappers ignore it.
    a.alpha = 77;
    ASSERT_EQ(e.call(a), StatusOk);
    for (int64_t x = 0; x < kWidth; ++x) {
      Tri got;
      for (int c = 0; c < 3; ++c)
        got[size_t(c)] = e.dir == Dir::Forward ? getSample(s.planes[size_t(c)], e.planeBytes, 0, x)
                                               : getSample(s.pixel, e.pixelBytes, 0, x * e.channels + pos[size_t(c)]);
      ASSERT_EQ(got, ex.want) << "pixel " << x;
    }
  }
}

// Gray in, gray out: every 16-bit value v as B = G = R = v through each
// signed forward export gives (v, 0, 0), and planes (v, 0, 0) through each
// signed inverse give B = G = R = v.
TEST(YCoCg, GrayPixelsKeepTheirValue) {
  // 4096 x 16 = 65536 pixels, exactly one for each 16-bit value. Changing either dimension means
  // changing valueAt as well.
  constexpr int32_t w = 4096, h = 16;
  for (const Export& e : exports()) {
    if (e.pixelBytes != 2) continue;
    SCOPED_TRACE(e.name);
    // The added constant gives this test a random sequence of its own; the parameterized tests
    // seed from the same name with 0, 1 and 2 added.
    Rng rng(test::seedOf(e.name.c_str()) + 3);
    Sides s(e, w, h, Arrangement::Aligned, rng);
    fillSource(e, s, w, h, rng);
    // Counts up through the rows: row 0 starts at -32768, row 8 at 0, and the last pixel of row 15
    // is 15 * 4096 + 4095 - 32768 = 32767.
    auto valueAt = [](int64_t r, int64_t x) { return r * w + x - 32768; };
    for (int64_t r = 0; r < h; ++r)
      for (int64_t x = 0; x < w; ++x)
        for (int c = 0; c < 3; ++c) {
          // All three color samples get the same value, so the channel order plays no part. For
          // the inverse exports, plane 0 holds the value and both chroma planes hold 0.
          if (e.dir == Dir::Forward) setSample(s.pixel, 2, r, x * e.channels + c, valueAt(r, x));
          else setSample(s.planes[size_t(c)], e.planeBytes, r, x, c == 0 ? valueAt(r, x) : 0);
        }
    Args a;
    s.bind(a, e);
    a.roi = {w, h};
    ASSERT_EQ(e.call(a), StatusOk);
    for (int64_t r = 0; r < h; ++r)
      for (int64_t x = 0; x < w; ++x)
        for (int c = 0; c < 3; ++c) {
          const int64_t v = valueAt(r, x);
          if (e.dir == Dir::Forward) ASSERT_EQ(getSample(s.planes[size_t(c)], e.planeBytes, r, x), c == 0 ? v : 0) << v;
          else ASSERT_EQ(getSample(s.pixel, 2, r, x * e.channels + c), v) << v;
        }
  }
}

// ---------------------------------------------------------------------------
// Every export over widths, heights and placements
// ---------------------------------------------------------------------------

class YCoCgExport : public ::testing::TestWithParam<size_t> {
 protected:
  // The parameter is an index into the table rather than an Export, which keeps the parameter
  // cheap to copy and lets the instance name be looked up from it.
  const Export& e() const { return exports()[GetParam()]; }
};

TEST_P(YCoCgExport, MatchesTheModelOverWidthsAndPlacements) {
  Rng rng(test::seedOf(e().name.c_str()));
  // Arrangement 0 is aligned, 1 asks for odd steps, and any later one is a random, naturally
  // aligned layout. With a count of two, only the first two kinds run.
  const int arrangements = test::sweepCount(4, 2);
  // A single row never depends on the step. With three rows, a wrong step or row direction shows
  // up as mismatched samples.
  for (int32_t h : {1, 3}) {
    for (int32_t w : widths()) {
      for (int k = 0; k < arrangements; ++k) {
        const Arrangement arrangement = k == 0 ? Arrangement::Aligned : Arrangement::Random;
        Sides s(e(), w, h, arrangement, rng, k == 1);
        fillSource(e(), s, w, h, rng);
        Args a;
        s.bind(a, e());
        a.roi = {w, h};
        // Drawn in the pixel's own sample size, so the narrowing in the call wrapper loses nothing
        // and matchesModel can compare it directly. Three-channel exports ignore it.
        a.alpha = int32_t(drawSample(e().pixelBytes, rng));
        ASSERT_EQ(e().call(a), StatusOk);
        ASSERT_TRUE(matchesModel(e(), s, w, h, a.alpha))
            << w << "x" << h << (k == 0 ? " aligned" : k == 1 ? " odd steps" : "") << " pixel side "
            << s.pixel.describe();
        // Checked after the values, since an export can produce every pixel correctly and still
        // write past the end of a row.
        ASSERT_TRUE(s.intact()) << w << "x" << h;
      }
    }
  }
}

// The pixel side is the source of a forward export and the destination of an inverse one; the
// cases below use this to express the same fault for both directions.
void nullPixelSide(Args& a, bool forward) {
  if (forward) a.src = nullptr;
  else a.dst = nullptr;
}

TEST_P(YCoCgExport, ChecksInOrder) {
  Rng rng(test::seedOf(e().name.c_str()) + 1);
  Sides s(e(), 8, 2, Arrangement::Random, rng);
  fillSource(e(), s, 8, 2, rng);
  Args valid;
  s.bind(valid, e());
  valid.roi = {8, 2};
  // Taken after the fill and before any call, so it holds the random destination bytes too. Any
  // write by a rejected call then shows as a difference.
  const auto before = s.contents();
  const bool fwd = e().dir == Dir::Forward;
  // What a bad size alone returns. The cases that combine a null pointer with a bad size expect
  // StatusNullPointer whichever value this has, which pins the pointer checks as coming first.
  const StatusCode empty = e().emptyIsBadSize ? StatusBadSize : StatusOk;
  using Case = test::CheckCase<Args>;
  // Each case spoils a valid call in one way, or in two where the order of checks matters. Plane 2
  // is the one combined with width 0, so all three plane pointers have to be examined before the
  // size is.
  std::vector<Case> cases = {
      {"pixel side null", [&](Args& a) { nullPixelSide(a, fwd); }, StatusNullPointer},
      {"plane array null", [](Args& a) { a.planeArray = false; }, StatusNullPointer},
      {"plane 0 null", [](Args& a) { a.planes[0] = nullptr; }, StatusNullPointer},
      {"plane 1 null", [](Args& a) { a.planes[1] = nullptr; }, StatusNullPointer},
      {"plane 2 null", [](Args& a) { a.planes[2] = nullptr; }, StatusNullPointer},
      {"plane 2 null and width 0", [](Args& a) { a.planes[2] = nullptr, a.roi.width = 0; }, StatusNullPointer},
      {"pixel side null and height -1", [&](Args& a) { nullPixelSide(a, fwd), a.roi.height = -1; },
       StatusNullPointer},
      {"width 0", [](Args& a) { a.roi.width = 0; }, empty},
      {"width -5", [](Args& a) { a.roi.width = -5; }, empty},
      {"height 0", [](Args& a) { a.roi.height = 0; }, empty},
      {"height -1", [](Args& a) { a.roi.height = -1; }, empty},
      {"width and height 0", [](Args& a) { a.roi = {0, 0}; }, empty},
  };
  // The callback tests both that the buffers still equal the snapshot and that the guard bytes are
  // untouched.
  test::expectCheckOrder(valid, e().call, cases, [&] {
    if (s.contents() != before) return ::testing::AssertionFailure() << "written";
    return s.intact();
  });
  // An empty region that the export accepts touches nothing either.
  EXPECT_EQ(s.contents(), before);
}

TEST_P(YCoCgExport, AllocatesNothing) {
  Rng rng(test::seedOf(e().name.c_str()) + 2);
  Sides s(e(), 37, 2, Arrangement::Random, rng);
  fillSource(e(), s, 37, 2, rng);
  Args a;
  s.bind(a, e());
  a.roi = {37, 2};
  // Only the call itself is inside the check; the buffers were allocated above. The call wrapper
  // builds its plane array on the stack, so it adds no allocation that would be blamed on the
  // export.
  EXPECT_NO_ALLOCATION(EXPECT_EQ(e().call(a), StatusOk));
}

// One instance for each row of the table, taken from its size, so there is no second list to keep
// in step.
INSTANTIATE_TEST_SUITE_P(All, YCoCgExport, ::testing::Range(size_t(0), exports().size()),
                         [](const ::testing::TestParamInfo<size_t>& param) {
                           // Drops the four-letter prefix that all names share. What remains has
                           // to be unique and made of letters, digits and underscores, because it
                           // becomes the test's name.
                           return exports()[param.param].name.substr(4);
                         });

// ---------------------------------------------------------------------------
// All 2^24 8-bit inputs
// ---------------------------------------------------------------------------

// Strip k of the 2^24 colors: 256 rows of 4096 pixels, pixel (row, x) being
// the color 2^20 k + 4096 row + x, as (R, G, B) = its bytes 2, 1, 0.
constexpr int32_t kStripWidth = 4096, kStripRows = 256, kStrips = 16;

// The three parts occupy separate bits: x the low 12, row the next 8, strip the top 4. Strip 1,
// row 2, x 3 is 0x102003, which is (16, 32, 3). No color is repeated or left out over the 16
// strips.
Tri colorOf(int strip, int64_t row, int64_t x) {
  const int64_t v = (int64_t(strip) << 20) | (row << 12) | x;
  return {(v >> 16) & 255, (v >> 8) & 255, v & 255};
}

// The strips a run covers: all in the full sweep, else a spread of them.
std::vector<int> strips() {
  std::vector<int> s;
  const int n = test::sweepCount(kStrips, 2);
  // Spaces n strips evenly from the first to the last: n = 16 gives each strip once, n = 2 gives 0
  // and 15. The divisor falls back to 1 so that n = 1 gives strip 0 instead of dividing by zero.
  for (int i = 0; i < n; ++i) s.push_back(i * (kStrips - 1) / (n > 1 ? n - 1 : 1));
  return s;
}

// Buffers for one strip, tightly packed and reused for strip after strip, with planes of 16-bit
// samples as the 8u16s exports store them.
struct Strip {
  int32_t channels;
  std::vector<uint8_t> pixels;
  std::vector<int16_t> planes[3];
  explicit Strip(int32_t ch)
      : channels(ch), pixels(size_t(kStripWidth) * kStripRows * size_t(ch)) {
    for (auto& p : planes) p.assign(size_t(kStripWidth) * kStripRows, 0);
  }
  int32_t pixelStep() const { return kStripWidth * channels; }
  // In bytes, hence twice the width for 16-bit samples.
  static constexpr int32_t planeStep() { return kStripWidth * 2; }
  // The pointers are kept in a member array, so the returned address stays valid after the
  // function returns, for as long as the Strip does.
  int16_t* const* planePtrs() {
    ptrs[0] = planes[0].data(), ptrs[1] = planes[1].data(), ptrs[2] = planes[2].data();
    return ptrs;
  }
  const int16_t* const* constPlanePtrs() {
    cptrs[0] = planes[0].data(), cptrs[1] = planes[1].data(), cptrs[2] = planes[2].data();
    return cptrs;
  }
  // Writes every pixel, so nothing from the previous strip remains. The fourth byte varies from
  // pixel to pixel; a forward export must ignore it, and an inverse must replace it with alpha
  // rather than happen to match it.
  void fillColors(int strip, bool rgbOrder) {
    for (int64_t r = 0; r < kStripRows; ++r)
      for (int64_t x = 0; x < kStripWidth; ++x) {
        const Tri c = colorOf(strip, r, x);
        uint8_t* p = &pixels[size_t((r * kStripWidth + x) * channels)];
        p[0] = uint8_t(rgbOrder ? c[0] : c[2]), p[1] = uint8_t(c[1]), p[2] = uint8_t(rgbOrder ? c[2] : c[0]);
        if (channels == 4) p[3] = uint8_t(x * 7 + r);
      }
  }
  int16_t* ptrs[3];
  const int16_t* cptrs[3];
};

using Forward8 = StatusCode (*)(const uint8_t*, int32_t, int16_t* const[3], int32_t, RoiSize);
using Inverse8 = std::function<StatusCode(const int16_t* const*, int32_t, uint8_t*, int32_t, RoiSize)>;

// Every 8-bit color through a forward export (against the model) and back
// through the reversible inverse (exactly the source).
void everyColor(Forward8 forward, int32_t channels, bool reversible, Inverse8 inverse = nullptr, uint8_t alpha = 0) {
  Strip strip(channels);
  // The same size as the source, alpha bytes included, so the round trip can be compared byte by
  // byte.
  std::vector<uint8_t> back(strip.pixels.size());
  const RoiSize roi{kStripWidth, kStripRows};
  for (int k : strips()) {
    strip.fillColors(k, false);
    ASSERT_EQ(forward(strip.pixels.data(), strip.pixelStep(), strip.planePtrs(), Strip::planeStep(), roi), StatusOk);
    for (int64_t i = 0; i < int64_t(kStripWidth) * kStripRows; ++i) {
      const Tri c = colorOf(k, i / kStripWidth, i % kStripWidth);
      // No wrapping is needed in either model: 8-bit input keeps every stored value within
      // -255..255, as RangesOf8BitInput confirms.
      const Tri want = reversible ? liftForward(c, exact) : plainForward(c);
      const Tri got{strip.planes[0][size_t(i)], strip.planes[1][size_t(i)], strip.planes[2][size_t(i)]};
      ASSERT_EQ(got, want) << c[0] << "," << c[1] << "," << c[2];
    }
    // An empty function means there is no round trip to check, and only the forward direction is
    // tested.
    if (!inverse) continue;
    ASSERT_EQ(inverse(strip.constPlanePtrs(), Strip::planeStep(), back.data(), strip.pixelStep(), roi), StatusOk);
    for (size_t i = 0; i < back.size(); ++i) {
      // In four-channel output every fourth byte must be the requested alpha; all other bytes must
      // equal the source. The source's own fourth byte is not expected back.
      const uint8_t want = channels == 4 && i % 4 == 3 ? alpha : strip.pixels[i];
      ASSERT_EQ(back[i], want) << "byte " << i << " of strip " << k;
    }
  }
}

// No inverse is passed, because rounding makes the plain transform many-to-one: (0, 0, 0) and (0,
// 0, 1) both become (0, 0, 0), so the source can't be recovered exactly.
TEST(YCoCgEveryColor, PlainForwardC3) { everyColor(zoriBGRToYCoCg_8u16s_C3P3R, 3, false); }
TEST(YCoCgEveryColor, PlainForwardC4) { everyColor(zoriBGRToYCoCg_8u16s_C4P3R, 4, false); }
TEST(YCoCgEveryColor, ReversibleC3RoundTrip) {
  everyColor(zoriBGRToYCoCg_Rev_8u16s_C3P3R, 3, true, zoriYCoCgToBGR_Rev_16s8u_P3C3R, 0);
}
TEST(YCoCgEveryColor, ReversibleC4RoundTrip) {
  // Inverse8 has no alpha parameter, so the lambda below supplies it. As a constant it needs no
  // capture, and the same value goes to everyColor as the expected fourth byte.
  const uint8_t alpha = 201;
  everyColor(
      zoriBGRToYCoCg_Rev_8u16s_C4P3R, 4, true,
      [](const int16_t* const* p, int32_t ps, uint8_t* d, int32_t ds, RoiSize roi) {
        return zoriYCoCgToBGR_Rev_16s8u_P3C4R(p, ps, d, ds, roi, alpha);
      },
      alpha);
}

// The stated ranges of both transforms over every 8-bit color, and where
// the plain transform's chroma reaches 128.
TEST(YCoCgEveryColor, RangesOf8BitInput) {
  // Indexed by transform (0 plain, 1 reversible) and then by component. The starting values lie
  // outside anything 8-bit input can produce, so the first color replaces them all.
  int64_t lo[2][3] = {{999, 999, 999}, {999, 999, 999}}, hi[2][3] = {{-999, -999, -999}, {-999, -999, -999}};
  for (int64_t r = 0; r < 256; ++r)
    for (int64_t g = 0; g < 256; ++g)
      for (int64_t b = 0; b < 256; ++b) {
        const Tri v[2] = {plainForward({r, g, b}), liftForward({r, g, b}, exact)};
        for (int t = 0; t < 2; ++t)
          for (int c = 0; c < 3; ++c) lo[t][c] = std::min(lo[t][c], v[t][size_t(c)]), hi[t][c] = std::max(hi[t][c], v[t][size_t(c)]);
        // Ties round up, so Co reaches floor(256 / 2) = 128 at R = 255, B = 0, but only floor(-254
        // / 2) = -127 at the opposite end. Cg does the same for pure green: floor(512 / 4) = 128.
        if (v[0][1] == 128) {
          ASSERT_TRUE(r == 255 && b == 0);
        }
        if (v[0][2] == 128) {
          ASSERT_TRUE(g == 255 && r == 0 && b == 0);
        }
      }
  EXPECT_EQ((std::array{lo[0][0], hi[0][0], lo[0][1], hi[0][1], lo[0][2], hi[0][2]}),
            (std::array<int64_t, 6>{0, 255, -127, 128, -127, 128}));
  EXPECT_EQ((std::array{lo[1][0], hi[1][0], lo[1][1], hi[1][1], lo[1][2], hi[1][2]}),
            (std::array<int64_t, 6>{0, 255, -255, 255, -255, 255}));
}

// The offset form both ways over all 2^24 inputs: RGB to planes, and every
// byte triple of planes to RGB.
TEST(YCoCgEveryColor, OffsetFormBothWays) {
  std::vector<uint8_t> pixels(size_t(kStripWidth) * kStripRows * 3), out(pixels.size());
  std::vector<uint8_t> planes[3];
  for (auto& p : planes) p.assign(size_t(kStripWidth) * kStripRows, 0);
  // Both pointer arrays refer to the same three buffers, first as output and then as input. The
  // vectors must not be resized after this, or the pointers would dangle.
  uint8_t* dst[3] = {planes[0].data(), planes[1].data(), planes[2].data()};
  const uint8_t* src[3] = {planes[0].data(), planes[1].data(), planes[2].data()};
  const RoiSize roi{kStripWidth, kStripRows};
  for (int k : strips()) {
    for (int64_t i = 0; i < int64_t(kStripWidth) * kStripRows; ++i) {
      const Tri c = colorOf(k, i / kStripWidth, i % kStripWidth);
      for (int j = 0; j < 3; ++j) pixels[size_t(3 * i + j)] = uint8_t(c[size_t(j)]);
    }
    ASSERT_EQ(zoriRGBToYCoCg_8u_C3P3R(pixels.data(), kStripWidth * 3, dst, kStripWidth, roi), StatusOk);
    for (int64_t i = 0; i < int64_t(kStripWidth) * kStripRows; ++i) {
      const Tri c = colorOf(k, i / kStripWidth, i % kStripWidth);
      ASSERT_EQ((Tri{planes[0][size_t(i)], planes[1][size_t(i)], planes[2][size_t(i)]}), offsetForward(c));
    }
    // The same triples read as planes.
    for (int j = 0; j < 3; ++j)
      for (int64_t i = 0; i < int64_t(kStripWidth) * kStripRows; ++i) planes[j][size_t(i)] = pixels[size_t(3 * i + j)];
    // The planes now hold the raw triples instead of the forward result. That reaches combinations
    // no color produces, such as (0, 0, 0), where G = -128 clamps to 0 and B = 256 clamps to 255.
    ASSERT_EQ(zoriYCoCgToRGB_8u_P3C3R(src, kStripWidth, out.data(), kStripWidth * 3, roi), StatusOk);
    for (int64_t i = 0; i < int64_t(kStripWidth) * kStripRows; ++i) {
      const Tri s = colorOf(k, i / kStripWidth, i % kStripWidth);
      ASSERT_EQ((Tri{out[size_t(3 * i)], out[size_t(3 * i + 1)], out[size_t(3 * i + 2)]}), offsetInverse(s));
    }
  }
}

// ---------------------------------------------------------------------------
// Signed 16-bit round trips
// ---------------------------------------------------------------------------

// Random and extreme SBGR through each reversible pair gives every pixel
// back, including those whose exact chroma does not fit 16 bits.
TEST(YCoCgRoundTrip, ReversibleSignedPairsRestoreEveryPixel) {
  // The width is odd, so the rows do not divide into blocks of any even size. The height mainly
  // sets how many random pixels are tried.
  const int32_t w = 61, h = test::sweepCount(400, 20);
  Rng rng(test::seedOf("YCoCgRoundTrip"));
  for (int ch : {3, 4}) {
    std::vector<int16_t> src(size_t(w) * h * size_t(ch)), back(src.size());
    for (auto& v : src) v = int16_t(drawSample(2, rng));
    std::vector<int16_t> p16[3];
    std::vector<int32_t> p32[3];
    for (int i = 0; i < 3; ++i) p16[i].assign(size_t(w) * h, 0), p32[i].assign(size_t(w) * h, 0);
    int16_t* d16[3] = {p16[0].data(), p16[1].data(), p16[2].data()};
    int32_t* d32[3] = {p32[0].data(), p32[1].data(), p32[2].data()};
    const int16_t* s16[3] = {p16[0].data(), p16[1].data(), p16[2].data()};
    const int32_t* s32[3] = {p32[0].data(), p32[1].data(), p32[2].data()};
    // Steps are in bytes: 61 pixels of three 16-bit samples make 366. The planes use w * 2 or w *
    // 4 in the same way.
    const int32_t step = w * ch * 2;
    const RoiSize roi{w, h};
    const int16_t alpha = -1234;
    if (ch == 3) {
      // In the 16-bit pair the chroma may wrap, for instance Co = 65535 stored as -1. The inverse
      // wraps in the same places, so the pixels still come back exactly.
      ASSERT_EQ(zoriSBGRToYCoCg_Rev_16s_C3P3R(src.data(), step, d16, w * 2, roi), StatusOk);
      ASSERT_EQ(zoriYCoCgToSBGR_Rev_16s_P3C3R(s16, w * 2, back.data(), step, roi), StatusOk);
      EXPECT_EQ(back, src);
      // The 32-bit planes hold the exact chroma, so here nothing wraps on the way in, and the
      // inverse narrows values that already fit 16 bits.
      ASSERT_EQ(zoriSBGRToYCoCg_Rev_16s32s_C3P3R(src.data(), step, d32, w * 4, roi), StatusOk);
      ASSERT_EQ(zoriYCoCgToSBGR_Rev_32s16s_P3C3R(s32, w * 4, back.data(), step, roi), StatusOk);
      EXPECT_EQ(back, src);
    } else {
      std::vector<int16_t> want = src;
      // The planes carry no alpha, so the inverse can't restore it. The expected result is the
      // source with every fourth sample, starting at index 3, replaced by the alpha passed in.
      for (size_t i = 3; i < want.size(); i += 4) want[i] = alpha;
      ASSERT_EQ(zoriSBGRToYCoCg_Rev_16s_C4P3R(src.data(), step, d16, w * 2, roi), StatusOk);
      ASSERT_EQ(zoriYCoCgToSBGR_Rev_16s_P3C4R(s16, w * 2, back.data(), step, roi, alpha), StatusOk);
      EXPECT_EQ(back, want);
      ASSERT_EQ(zoriSBGRToYCoCg_Rev_16s32s_C4P3R(src.data(), step, d32, w * 4, roi), StatusOk);
      ASSERT_EQ(zoriYCoCgToSBGR_Rev_32s16s_P3C4R(s32, w * 4, back.data(), step, roi, alpha), StatusOk);
      EXPECT_EQ(back, want);
    }
  }
}

}  // namespace
}  // namespace zorcc
