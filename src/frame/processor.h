// Access to the processor identification instruction. Code that reads
// processor data takes a Processor so that tests can answer with a fake;
// nothing here is global or mutable.
#pragma once

#include <cstdint>

namespace zorcc {

struct CpuidResult {
  uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
};

class Processor {
 public:
  virtual CpuidResult cpuid(uint32_t leaf, uint32_t subleaf = 0) const = 0;

 protected:
  ~Processor() = default;
};

// The processor this code runs on.
const Processor& hostProcessor();

}  // namespace zorcc
