/*
 * Answers processor queries from values set beforehand and logs each query before answering it.
 * The setters return the object, so a setup can be chained, while the queries are const and keep
 * their log in mutable members.
 */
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
  // The vendor text is spread over EBX, EDX and ECX in that order: "GenuineIntel" gives "Genu",
  // "ineI" and "ntel". Text past 12 characters is dropped.
  std::memcpy(&r.ebx, padded + 0, 4);
  std::memcpy(&r.edx, padded + 4, 4);
  std::memcpy(&r.ecx, padded + 8, 4);
  return set(0, r);
}

FakeProcessor& FakeProcessor::setExtendedControl(uint64_t value) {
  extendedControl_ = value;
  return *this;
}

FakeProcessor& FakeProcessor::setSavedMxcsrMask(std::optional<uint32_t> mask) {
  mxcsrMask_ = mask;
  return *this;
}

FakeProcessor& FakeProcessor::setTimeStamps(TimeStampHalves plain, TimeStampHalves ordered) {
  plain_ = plain;
  ordered_ = ordered;
  return *this;
}

CpuidResult FakeProcessor::cpuid(uint32_t leaf, uint32_t subleaf) const {
  std::ostringstream call;
  // Leaf and subleaf are logged in hex without a prefix, so leaf 0x80000000 reads "cpuid
  // 80000000.0".
  call << "cpuid " << std::hex << leaf << "." << subleaf;
  calls_.push_back(call.str());
  const auto it = leaves_.find({leaf, subleaf});
  return it == leaves_.end() ? CpuidResult{} : it->second;
}

uint64_t FakeProcessor::readExtendedControl(uint32_t index) const {
  calls_.push_back("xgetbv " + std::to_string(index));
  return extendedControl_;
}

void FakeProcessor::saveFpState(uint8_t* area) const {
  calls_.push_back("fxsave");
  // Once cleared, the flag stays false, so one misaligned save is not hidden by later aligned
  // ones.
  if ((reinterpret_cast<uintptr_t>(area) & 15) != 0) saveAreasAligned_ = false;
  if (mxcsrMask_) std::memcpy(area + 28, &*mxcsrMask_, 4);
}

TimeStampHalves FakeProcessor::readTimeStamp() const {
  calls_.push_back("rdtsc");
  return plain_;
}

TimeStampHalves FakeProcessor::readTimeStampOrdered() const {
  calls_.push_back("rdtscp");
  return ordered_;
}

}  // namespace zorcc::test
