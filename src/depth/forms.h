// The arithmetic of ReduceBits, written once: the type pairs and their
// working units, the quantisation step and its inverse, the quantisation
// test, the saturation pre-test, the two destination mappings and the
// normalised form of the undithered role.
//
// Everything is single precision in the order written, each operation
// rounded to nearest (the library is built without contraction), and every
// float-to-integer conversion truncates toward zero through the processor's
// conversion, which is defined for every input.
#pragma once

#include <cstdint>
#include <cstring>

#include "frame/simd_float.h"

namespace zorcc::depth {

// ---------------------------------------------------------------------------
// Sample types and type pairs
// ---------------------------------------------------------------------------

enum class Sample : uint8_t { U8, U16, S16, F32 };

template <Sample S>
struct SampleType;
template <>
struct SampleType<Sample::U8> {
  using type = uint8_t;
};
template <>
struct SampleType<Sample::U16> {
  using type = uint16_t;
};
template <>
struct SampleType<Sample::S16> {
  using type = int16_t;
};
template <>
struct SampleType<Sample::F32> {
  using type = float;
};
template <Sample S>
using SampleT = typename SampleType<S>::type;

struct Pair {
  Sample src;
  Sample dst;
};

inline constexpr Pair k16s8u{Sample::S16, Sample::U8};
inline constexpr Pair k16s{Sample::S16, Sample::S16};
inline constexpr Pair k16u8u{Sample::U16, Sample::U8};
inline constexpr Pair k16u{Sample::U16, Sample::U16};
inline constexpr Pair k32f16s{Sample::F32, Sample::S16};
inline constexpr Pair k32f16u{Sample::F32, Sample::U16};
inline constexpr Pair k32f8u{Sample::F32, Sample::U8};
inline constexpr Pair k8u{Sample::U8, Sample::U8};

constexpr bool floatSource(Pair p) { return p.src == Sample::F32; }
constexpr bool byteDestination(Pair p) { return p.dst == Sample::U8; }
// 16-bit source, 8-bit destination: the code is the high byte of trunc(q).
constexpr bool narrowsToByte(Pair p) { return (p.src == Sample::U16 || p.src == Sample::S16) && p.dst == Sample::U8; }

// The largest accepted `levels`.
constexpr uint32_t maxLevels(Pair p) { return byteDestination(p) ? 256u : 65536u; }

// Full scale F of the working units.
constexpr float fullScale(Pair p) {
  return p.src == Sample::U8 ? 255.0f : p.src == Sample::F32 ? 1.0f : 65535.0f;
}

// The float nearest 1/F of an integer source (not used by float sources).
inline constexpr float kInv255 = 0.003921569f;
inline constexpr float kInv65535 = 1.5259022e-5f;
constexpr float reciprocalConstant(Pair p) { return p.src == Sample::U8 ? kInv255 : kInv65535; }

// D of the undithered role, and the destination range of every role (the
// range of the code before a signed destination's offset).
constexpr float destScale(Pair p) { return byteDestination(p) ? 255.0f : 65535.0f; }
constexpr int32_t destTop(Pair p) { return byteDestination(p) ? 255 : 65535; }

// The layout code an export hands to its kernel, and the two counts the
// channel-at-a-time kernels derive from it.
enum class LayoutCode : int32_t { C1 = 1, C3 = 3, AC4 = 4, C4 = 5 };
constexpr int channelPasses(LayoutCode code) { return int(code) >= 4 ? int(code) - 1 : int(code); }
constexpr int pixelStride(LayoutCode code) { return int(code) >= 5 ? int(code) - 1 : int(code); }

// ---------------------------------------------------------------------------
// Samples: unaligned access, working values and destination codes
// ---------------------------------------------------------------------------

template <typename T>
inline T loadSample(const T* p) {
  T v;
  std::memcpy(&v, p, sizeof(T));
  return v;
}
template <typename T>
inline void storeSample(T* p, T v) {
  std::memcpy(p, &v, sizeof(T));
}

// The working value s of a source sample: the sample itself, or for signed
// 16-bit samples the sample + 32768 (0..65535).
template <Pair P>
inline float workingValue(SampleT<P.src> v) {
  if constexpr (P.src == Sample::S16) return float(int32_t(v) + 32768);
  else return float(v);
}

// A code in the unsigned domain (0..255 or 0..65535 once saturated) to the
// destination sample: saturated, and for a signed 16-bit destination moved
// down by 32768 (bit 15 inverted).
template <Pair P>
inline SampleT<P.dst> destinationSample(int32_t code) {
  const int32_t top = destTop(P);
  const int32_t c = code < 0 ? 0 : code > top ? top : code;
  if constexpr (P.dst == Sample::S16) return int16_t(c - 32768);
  else return SampleT<P.dst>(c);
}

// ---------------------------------------------------------------------------
// Quantiser of the working-unit roles
// ---------------------------------------------------------------------------

struct QuantSteps {
  float step;  // F / n
  float inv;   // n * c, or n for float sources
};

// step = F / n (for 8u the same float as (65280 / n) * 2^-8), inv = n * c;
// float sources: step = 1 / n, inv = n.
template <Pair P>
inline QuantSteps quantSteps(int32_t n) {
  const float fn = float(n);
  if constexpr (floatSource(P)) return {1.0f / fn, fn};
  else return {fullScale(P) / fn, fn * reciprocalConstant(P)};
}

// quantise(s, t): k = trunc(s * inv), q0 = k * step; one step more when the
// remainder exceeds the threshold (a remainder equal to it rounds down).
struct Quantised {
  float q0;
  float up;  // step or 0
  float q;   // up + q0
};
inline Quantised quantise(float s, float t, QuantSteps k) {
  const int32_t level = simd::truncToInt32(s * k.inv);
  const float q0 = float(level) * k.step;
  const float d = s - q0;
  const float up = t < d ? k.step : 0.0f;
  return {q0, up, up + q0};
}

// Saturation pre-test of the error-diffusion roles: s >= F gives the
// maximum code, s below the lower limit the minimum (upper test first).
enum class Saturated : uint8_t { No, High, Low };
inline Saturated saturationPreTest(float s, float fullScaleF, float lowerLimit) {
  if (s >= fullScaleF) return Saturated::High;
  if (s < lowerLimit) return Saturated::Low;
  return Saturated::No;
}

// The destination mapping of a quantised value, in the unsigned domain of
// destinationSample: truncating (no 0.5) or rounding (0.5 added first).
enum class MapForm : uint8_t { Truncating, Rounding };
template <Pair P, MapForm F>
inline int32_t mapCode(float q) {
  constexpr float half = F == MapForm::Rounding ? 0.5f : 0.0f;
  if constexpr (floatSource(P)) {
    const float scaled = q * destScale(P);
    return simd::truncToInt32(F == MapForm::Rounding ? scaled + half : scaled);
  } else {
    const int32_t t = simd::truncToInt32(F == MapForm::Rounding ? q + half : q);
    if constexpr (narrowsToByte(P)) return t >> 8;
    else return t;
  }
}

// ---------------------------------------------------------------------------
// The undithered role's normalised form
// ---------------------------------------------------------------------------

// r = 1 / n, h = r * 0.5, formed once per call.
struct UnditheredConsts {
  float n;
  float r;
  float h;
};
inline UnditheredConsts unditheredConsts(int32_t n) {
  const float r = 1.0f / float(n);
  return {float(n), r, r * 0.5f};
}

// Float samples are first held to -1..2, which changes no code (every
// sample beyond either end already gives the end code) but keeps n * x and
// q * D inside the int32 range for infinities and huge samples; NaN becomes
// -1 and so the minimum code. The operand order is that of maxps/minps,
// which the block path uses.
inline float clampUnitSpan(float x) {
  x = x > -1.0f ? x : -1.0f;
  return x < 2.0f ? x : 2.0f;
}

// x = s * c (or the float sample); k = trunc(n * x), q = k * r, one level
// more when x - q > h; code = trunc(q * D), no 0.5 added.
template <Pair P>
inline int32_t requantUndithered(SampleT<P.src> v, UnditheredConsts k) {
  float x;
  if constexpr (floatSource(P)) x = clampUnitSpan(v);
  else x = workingValue<P>(v) * reciprocalConstant(P);
  const int32_t level = simd::truncToInt32(k.n * x);
  float q = float(level) * k.r;
  if (x - q > k.h) q = q + k.r;
  return simd::truncToInt32(q * destScale(P));
}

}  // namespace zorcc::depth
