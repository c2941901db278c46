// Formatting of the version text, usable at compile time.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace zorcc {

struct VersionNumbers {
  int32_t major, minor, patch, revision;
};

struct VersionText {
  char text[64];
};

namespace detail {

constexpr void appendChar(VersionText& t, int& n, char c) { t.text[n++] = c; }

constexpr void appendUnsigned(VersionText& t, int& n, uint32_t v, uint32_t base) {
  char digits[16] = {};
  int count = 0;
  do {
    digits[count++] = "0123456789abcdef"[v % base];
    v /= base;
  } while (v != 0);
  while (count > 0) appendChar(t, n, digits[--count]);
}

constexpr void appendDecimal(VersionText& t, int& n, int32_t v) {
  if (v < 0) {
    appendChar(t, n, '-');
    appendUnsigned(t, n, 0u - uint32_t(v), 10);
  } else {
    appendUnsigned(t, n, uint32_t(v), 10);
  }
}

}  // namespace detail

// "major.minor.patch (r0x<revision>)": the revision's 32-bit pattern in
// lowercase hexadecimal without leading zeros, read as unsigned.
constexpr VersionText makeVersionText(const VersionNumbers& v) {
  VersionText t{};
  int n = 0;
  detail::appendDecimal(t, n, v.major);
  detail::appendChar(t, n, '.');
  detail::appendDecimal(t, n, v.minor);
  detail::appendChar(t, n, '.');
  detail::appendDecimal(t, n, v.patch);
  for (char c : {' ', '(', 'r', '0', 'x'}) detail::appendChar(t, n, c);
  detail::appendUnsigned(t, n, uint32_t(v.revision), 16);
  detail::appendChar(t, n, ')');
  t.text[n] = '\0';
  return t;
}

}  // namespace zorcc
