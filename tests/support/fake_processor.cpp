#include "support/fake_processor.h"

#include <cstring>
#include <sstream>

namespace zorcc::test {

FakeProcessor& FakeProcessor::set(uint32_t leaf, uint32_t subleaf, CpuidResult r) {
  leaves_[{leaf, subleaf}] = r;
  return *this;
}

FakeProcessor& FakeProcessor::setVendor(std::string_view text, uint32_t maxLeaf) {
  char padded[12] = {};
  std::memcpy(padded, text.data(), text.size() < 12 ? text.size() : 12);
  CpuidResult r;
  r.eax = maxLeaf;
  std::memcpy(&r.ebx, padded + 0, 4);
  std::memcpy(&r.edx, padded + 4, 4);
  std::memcpy(&r.ecx, padded + 8, 4);
  return set(0, r);
}

CpuidResult FakeProcessor::cpuid(uint32_t leaf, uint32_t subleaf) const {
  std::ostringstream call;
  call << "cpuid " << std::hex << leaf << "." << subleaf;
  calls_.push_back(call.str());
  const auto it = leaves_.find({leaf, subleaf});
  return it == leaves_.end() ? CpuidResult{} : it->second;
}

}  // namespace zorcc::test
