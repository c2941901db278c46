// A processor for tests: answers identification leaves from a table (leaves
// not in the table answer all zeros) and logs every call, so that a test can
// see which leaves code asked for and in which order.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/processor.h"

namespace zorcc::test {

class FakeProcessor final : public Processor {
 public:
  FakeProcessor() = default;

  // Answers `leaf` (and `subleaf`) with `r` from now on.
  FakeProcessor& set(uint32_t leaf, CpuidResult r) { return set(leaf, 0, r); }
  FakeProcessor& set(uint32_t leaf, uint32_t subleaf, CpuidResult r);
  // Leaf 0: the highest standard leaf and a 12-character vendor text (EBX,
  // EDX, ECX); shorter texts are padded with zero bytes.
  FakeProcessor& setVendor(std::string_view text, uint32_t maxLeaf = 4);

  CpuidResult cpuid(uint32_t leaf, uint32_t subleaf = 0) const override;

  // Every call so far, in order, as text: "cpuid 2.0".
  const std::vector<std::string>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }

 private:
  std::map<std::pair<uint32_t, uint32_t>, CpuidResult> leaves_;
  mutable std::vector<std::string> calls_;
};

}  // namespace zorcc::test
