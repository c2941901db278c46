// Access to the processor's identification instruction, its extended control
// registers, its floating-point state image and its time-stamp counter. Code
// that reads processor data takes a Processor so that tests can answer with
// a fake; nothing here is global or mutable.
#pragma once

#include <cstdint>

namespace zorcc {

struct CpuidResult {
  uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
};

// The counter as the processor returns it, in two halves.
struct TimeStampHalves {
  uint32_t low = 0, high = 0;
};

class Processor {
 public:
  virtual CpuidResult cpuid(uint32_t leaf, uint32_t subleaf = 0) const = 0;

  // Extended control register `index`. Faults unless leaf 1 ECX bit 27 (the
  // instruction exists and the OS enabled it) is set: callers test first.
  virtual uint64_t readExtendedControl(uint32_t index) const = 0;

  // Saves the floating-point and SIMD state in the processor's 512-byte
  // format into `area`, which is 16-byte aligned and 512 bytes long; the last
  // 48 bytes are left as they are.
  virtual void saveFpState(uint8_t* area) const = 0;

  // The time-stamp counter: the plain read, and the ordered read that waits
  // until every earlier instruction has completed. The ordered read faults
  // unless leaf 0x80000001 EDX bit 27 is set: callers test first.
  virtual TimeStampHalves readTimeStamp() const = 0;
  virtual TimeStampHalves readTimeStampOrdered() const = 0;

 protected:
  ~Processor() = default;
};

// The processor this code runs on.
const Processor& hostProcessor();

// The MXCSR mask the processor's state save reports (bytes 28-31 of the
// image); 0 means the processor reports none and the default mask applies.
uint32_t savedMxcsrMask(const Processor& cpu);

}  // namespace zorcc
