// A processor for tests: answers identification leaves from a table (leaves
// not in the table answer all zeros), answers the extended control register,
// the floating-point state save and the time-stamp reads with set values,
// and logs every call, so that a test can see what code asked for and in
// which order.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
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
  // The value of every extended control register.
  FakeProcessor& setExtendedControl(uint64_t value);
  // The MXCSR mask that a state save writes at bytes 28..31; without one the
  // save writes nothing.
  FakeProcessor& setSavedMxcsrMask(std::optional<uint32_t> mask);
  FakeProcessor& setTimeStamps(TimeStampHalves plain, TimeStampHalves ordered);

  CpuidResult cpuid(uint32_t leaf, uint32_t subleaf = 0) const override;
  uint64_t readExtendedControl(uint32_t index) const override;
  void saveFpState(uint8_t* area) const override;
  TimeStampHalves readTimeStamp() const override;
  TimeStampHalves readTimeStampOrdered() const override;

  // Every call so far, in order, as text: "cpuid 2.0", "xgetbv 0", "fxsave",
  // "rdtsc", "rdtscp".
  const std::vector<std::string>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  // Whether every state save so far got a 16-byte aligned area.
  bool saveAreasAligned() const { return saveAreasAligned_; }

 private:
  std::map<std::pair<uint32_t, uint32_t>, CpuidResult> leaves_;
  uint64_t extendedControl_ = 0;
  std::optional<uint32_t> mxcsrMask_;
  TimeStampHalves plain_, ordered_;
  mutable std::vector<std::string> calls_;
  mutable bool saveAreasAligned_ = true;
};

}  // namespace zorcc::test
