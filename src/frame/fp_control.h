// The calling thread's floating-point environment: the SIMD control and
// status register (MXCSR) and the control and status words of the x87 unit,
// with a flag word of this library's own layout for the x87 settings, and
// the classification of a double.
#pragma once

#include <xmmintrin.h>

#include <cstdint>

namespace zorcc {

// ---------------------------------------------------------------------------
// MXCSR: exception flags bits 0-5, denormals-are-zero bit 6, exception masks
// bits 7-12, rounding control bits 13-14, flush-to-zero bit 15.

inline constexpr uint32_t kMxcsrDefault = 0x1F80;  // all masked, to nearest, no flags
inline constexpr uint32_t kMxcsrRoundingMask = 0x6000;
// The bits every processor with a 512-byte state save supports: all of 0-15
// but denormals-are-zero. A saved mask of 0 stands for this.
inline constexpr uint32_t kMxcsrDefaultSupported = 0xFFBF;

inline uint32_t readMxcsr() { return _mm_getcsr(); }
// `value` holds supported bits only.
inline void loadMxcsr(uint32_t value) { _mm_setcsr(value); }

// The MXCSR bits this processor supports, from the mask its state save
// reports (kMxcsrDefaultSupported when it reports 0).
uint32_t SupportedMxcsrBits();
constexpr uint32_t supportedMxcsrBitsFromSavedMask(uint32_t savedMask) {
  return savedMask == 0 ? kMxcsrDefaultSupported : savedMask;
}

// MXCSR := 0x1F80; returns the previous MXCSR.
uint32_t ResetMxcsr();
// MXCSR := (MXCSR without the `mask` bits) | (`value` & `mask`), restricted
// to the bits the processor supports so that no value can fault; returns the
// previous MXCSR. The second form takes the supported bits from the caller.
uint32_t SetMxcsrBits(uint32_t value, uint32_t mask);
uint32_t SetMxcsrBits(uint32_t value, uint32_t mask, uint32_t supportedBits);
uint32_t GetMxcsr();

// ---------------------------------------------------------------------------
// x87 control word: exception masks bits 0-5 (invalid, denormal, divide by
// zero, overflow, underflow, inexact), precision bits 8-9 (0: 24-bit,
// 2: 53-bit, 3: 64-bit), rounding bits 10-11 (nearest, down, up, toward
// zero), infinity control bit 12. Status word: the six exception flags in
// bits 0-5. Words are returned zero-extended.

// `FpuControlFlags`: exceptions (masks in a control value, raised exceptions
// in a status value), rounding, precision and infinity control.
namespace fpu {
inline constexpr uint32_t kInexact = 0x1;
inline constexpr uint32_t kUnderflow = 0x2;
inline constexpr uint32_t kOverflow = 0x4;
inline constexpr uint32_t kDivideByZero = 0x8;
inline constexpr uint32_t kInvalid = 0x10;
inline constexpr uint32_t kDenormal = 0x80000;
inline constexpr uint32_t kExceptions = kInexact | kUnderflow | kOverflow | kDivideByZero | kInvalid | kDenormal;
inline constexpr uint32_t kRounding = 0x300;  // 0 nearest, 0x100 down, 0x200 up, 0x300 toward zero
inline constexpr uint32_t kPrecision53 = 0x10000;
inline constexpr uint32_t kPrecision24 = 0x20000;  // neither precision flag: 64-bit
inline constexpr uint32_t kPrecision = kPrecision53 | kPrecision24;
inline constexpr uint32_t kInfinityControl = 0x40000;

// Bits of the x87 words.
inline constexpr uint32_t kWordExceptions = 0x3F;
inline constexpr uint32_t kWordPrecision = 0x300;
inline constexpr uint32_t kWordRounding = 0xC00;
inline constexpr uint32_t kWordInfinityControl = 0x1000;
// Control-word bits that no flag stands for: 6, 7 and 13-15.
inline constexpr uint32_t kWordUntranslated = 0xE0C0;

// Flag bit of each exception bit 0-5 of an x87 word.
inline constexpr uint32_t kExceptionFlag[6] = {kInvalid, kDenormal, kDivideByZero, kOverflow, kUnderflow, kInexact};

// The exception bits of a control or status word as flags.
constexpr uint32_t exceptionFlags(uint32_t word) {
  uint32_t flags = 0;
  for (int bit = 0; bit < 6; ++bit)
    if (word & (1u << bit)) flags |= kExceptionFlag[bit];
  return flags;
}

// A control word as flags; a precision field of 1 has no flag.
constexpr uint32_t controlFlags(uint32_t word) {
  uint32_t flags = exceptionFlags(word) | ((word & kWordRounding) >> 2);
  const uint32_t precision = (word & kWordPrecision) >> 8;
  if (precision == 2) flags |= kPrecision53;
  if (precision == 0) flags |= kPrecision24;
  if (word & kWordInfinityControl) flags |= kInfinityControl;
  return flags;
}

// Flags back to a control word. Precision: no flag gives 64-bit, the 53-bit
// flag alone 53-bit, anything else 24-bit. The bits no flag stands for come
// from `current`, and so does the precision field when `precisionFromFlags`
// is false: a word translated to flags and back is then unchanged.
constexpr uint32_t controlWord(uint32_t flags, uint32_t current, bool precisionFromFlags) {
  uint32_t word = current & kWordUntranslated;
  for (int bit = 0; bit < 6; ++bit)
    if (flags & kExceptionFlag[bit]) word |= 1u << bit;
  word |= (flags & kRounding) << 2;
  if (flags & kInfinityControl) word |= kWordInfinityControl;
  if (!precisionFromFlags) {
    word |= current & kWordPrecision;
  } else if ((flags & kPrecision) == 0) {
    word |= 3u << 8;
  } else if ((flags & kPrecision) == kPrecision53) {
    word |= 2u << 8;
  }
  return word;
}
}  // namespace fpu

// control word := (control word without the `mask` bits) | (`value` & `mask`);
// returns the previous control word.
uint32_t SetFpuControlBits(uint32_t value, uint32_t mask);
// When (control word & `mask`) differs from `value`: control word :=
// (control word without the `mask` bits) | (`value` & `mask`); otherwise
// nothing is written. Returns the previous control word.
uint32_t SetFpuControlField(uint32_t value, uint32_t mask);
// control word := the low 16 bits of `controlWord`.
void RestoreFpuControlWord(uint32_t controlWord);
uint32_t GetFpuControlWord();
// The status word, without waiting for pending exceptions.
uint32_t GetFpuStatusWord();
// The status word, then the exception flags cleared.
uint32_t GetAndClearFpuStatus();
// new = (current setting without the `mask` flags) | (`flags` & `mask`),
// loaded into the control word; returns new. Control-word bits no flag
// stands for are kept, and so is the precision field unless `mask` has a
// precision flag, so that a call that asks for no change changes nothing.
uint32_t ControlFpuFlags(uint32_t flags, uint32_t mask);
// Waits for pending x87 exceptions, then returns the raised ones as flags.
uint32_t StatusFpuFlags();
// The raised exceptions as flags (without waiting), then cleared.
uint32_t ClearStatusFpuFlags();

// ---------------------------------------------------------------------------
// 1 when the exponent field of x is all ones and its fraction is not 0.
int32_t IsNanDouble(double x);
// 0 when the exponent field of x is all ones (an infinity or a NaN), else 1.
int32_t IsFiniteDouble(double x);

}  // namespace zorcc
