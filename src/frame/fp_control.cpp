/*
 * Reads and changes the calling thread's MXCSR and x87 words. A masked setter reads the old word,
 * merges the chosen bits and loads the result; it returns the old word so that a caller can put it
 * back later. ControlFpuFlags instead works in the library's flag layout and returns the new
 * flags.
 */
#include "frame/fp_control.h"

#include "frame/processor.h"

#include <cstring>

namespace zorcc {
namespace {

// The x87 words are reached by their own instructions, which have no
// intrinsics in the headers this library uses.
uint32_t x87ControlWord() {
  uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

// Unmasking an exception whose status flag is already set makes it pending, so a later waiting x87
// instruction raises it.
void x87LoadControlWord(uint32_t word) {
  const uint16_t w = uint16_t(word);
  asm volatile("fldcw %0" : : "m"(w));
}

uint32_t x87StatusWord() {
  uint16_t word;
  asm volatile("fnstsw %0" : "=m"(word));
  return word;
}

void x87Wait() { asm volatile("fwait"); }

void x87ClearExceptions() { asm volatile("fnclex"); }

}  // namespace

uint32_t SupportedMxcsrBits() { return supportedMxcsrBitsFromSavedMask(savedMxcsrMask(hostProcessor())); }

uint32_t ResetMxcsr() {
  const uint32_t previous = readMxcsr();
  loadMxcsr(kMxcsrDefault);
  return previous;
}

uint32_t SetMxcsrBits(uint32_t value, uint32_t mask, uint32_t supportedBits) {
  const uint32_t previous = readMxcsr();
  // With 0xFFBF supported, setting 0x8040 over 0x1F80 merges to 0x9FC0 and loads 0x9F80.
  loadMxcsr(((previous & ~mask) | (value & mask)) & supportedBits);
  return previous;
}

// Each call saves the whole floating-point state to learn the supported bits; frequent callers can
// pass them instead.
uint32_t SetMxcsrBits(uint32_t value, uint32_t mask) { return SetMxcsrBits(value, mask, SupportedMxcsrBits()); }

uint32_t GetMxcsr() { return readMxcsr(); }

uint32_t SetFpuControlBits(uint32_t value, uint32_t mask) {
  const uint32_t previous = x87ControlWord();
  x87LoadControlWord((previous & ~mask) | (value & mask));
  return previous;
}

uint32_t SetFpuControlField(uint32_t value, uint32_t mask) {
  const uint32_t previous = x87ControlWord();
  if ((previous & mask) != value) x87LoadControlWord((previous & ~mask) | (value & mask));
  return previous;
}

void RestoreFpuControlWord(uint32_t controlWord) { x87LoadControlWord(controlWord & 0xFFFF); }

uint32_t GetFpuControlWord() { return x87ControlWord(); }

uint32_t GetFpuStatusWord() { return x87StatusWord(); }

uint32_t GetAndClearFpuStatus() {
  // The read comes first because clearing discards the flags.
  const uint32_t status = x87StatusWord();
  x87ClearExceptions();
  return status;
}

uint32_t ControlFpuFlags(uint32_t flags, uint32_t mask) {
  const uint32_t current = x87ControlWord();
  const uint32_t next = (fpu::controlFlags(current) & ~mask) | (flags & mask);
  // From control word 0x027F, asking for rounding 0x300 under mask 0x300 gives flags 0x9031F and
  // loads 0x0E7F; the 53-bit precision field is carried over.
  x87LoadControlWord(fpu::controlWord(next, current, (mask & fpu::kPrecision) != 0));
  return next;
}

uint32_t StatusFpuFlags() {
  x87Wait();
  return fpu::exceptionFlags(x87StatusWord());
}

uint32_t ClearStatusFpuFlags() {
  const uint32_t status = x87StatusWord();
  x87ClearExceptions();
  return fpu::exceptionFlags(status);
}

int32_t IsNanDouble(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  // An infinity has a zero fraction and gives 0. The sign bit plays no part.
  return (bits & 0x7FF0000000000000ull) == 0x7FF0000000000000ull && (bits & 0x000FFFFFFFFFFFFFull) != 0;
}

int32_t IsFiniteDouble(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return (bits & 0x7FF0000000000000ull) != 0x7FF0000000000000ull;
}

}  // namespace zorcc
