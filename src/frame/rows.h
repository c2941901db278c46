// Row addressing: every row offset is formed in 64 bits, whatever the width
// of the step the caller passed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace zorcc {

template <typename T>
inline T* rowAt(T* base, int64_t step, int64_t row) {
  using Byte = std::conditional_t<std::is_const_v<T>, const uint8_t, uint8_t>;
  return reinterpret_cast<T*>(reinterpret_cast<Byte*>(base) + row * step);
}

inline uintptr_t addressOf(const void* p) { return reinterpret_cast<uintptr_t>(p); }
inline bool isAligned16(const void* p) { return (addressOf(p) & 15u) == 0; }
inline bool isAligned16(int64_t step) { return (step & 15) == 0; }

}  // namespace zorcc
