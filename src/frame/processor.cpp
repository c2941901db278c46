/*
 * Runs the processor instructions behind the Processor interface, and reads the MXCSR mask through
 * that interface, so a fake can supply the saved image. The host object holds no data.
 */
#include "frame/processor.h"

#include <cpuid.h>

#include <cstring>

namespace zorcc {
namespace {

class HostProcessor final : public Processor {
 public:
  CpuidResult cpuid(uint32_t leaf, uint32_t subleaf) const override {
    CpuidResult r;
    __cpuid_count(leaf, subleaf, r.eax, r.ebx, r.ecx, r.edx);
    return r;
  }

  uint64_t readExtendedControl(uint32_t index) const override {
    uint32_t low, high;
    __asm__ __volatile__("xgetbv" : "=a"(low), "=d"(high) : "c"(index));
    return (uint64_t(high) << 32) | low;
  }

  void saveFpState(uint8_t* area) const override {
    struct Image {
      uint8_t bytes[512];
    };
    // "+m": the bytes the instruction leaves alone keep their values.
    __asm__ __volatile__("fxsave %0" : "+m"(*reinterpret_cast<Image*>(area)));
  }

  TimeStampHalves readTimeStamp() const override {
    TimeStampHalves t;
    __asm__ __volatile__("rdtsc" : "=a"(t.low), "=d"(t.high));
    return t;
  }

  TimeStampHalves readTimeStampOrdered() const override {
    TimeStampHalves t;
    uint32_t processorId;
    // The instruction also overwrites ECX, so the unused processorId output must stay to tell the
    // compiler.
    __asm__ __volatile__("rdtscp" : "=a"(t.low), "=d"(t.high), "=c"(processorId));
    return t;
  }
};

// Built at compile time, so it is usable even during other objects' static initialisation.
constexpr HostProcessor kHost;

}  // namespace

const Processor& hostProcessor() { return kHost; }

uint32_t savedMxcsrMask(const Processor& cpu) {
  // The save instruction requires 16-byte alignment. Zeroing makes any mask bytes left unwritten
  // read as 0, the value for "none reported".
  alignas(16) uint8_t image[512] = {};
  cpu.saveFpState(image);
  uint32_t mask;
  std::memcpy(&mask, image + 28, sizeof mask);
  return mask;
}

}  // namespace zorcc
