#include "frame/processor.h"

#include <cpuid.h>

namespace zorcc {
namespace {

class HostProcessor final : public Processor {
 public:
  CpuidResult cpuid(uint32_t leaf, uint32_t subleaf) const override {
    CpuidResult r;
    __cpuid_count(leaf, subleaf, r.eax, r.ebx, r.ecx, r.edx);
    return r;
  }
};

constexpr HostProcessor kHost;

}  // namespace

const Processor& hostProcessor() { return kHost; }

}  // namespace zorcc
