// The library frame: the version query.
#include <cstdlib>
#include <cstring>

#include "identity/table.h"

namespace zorcc::identity {
namespace {

uint64_t mix(uint64_t h, const void* p, size_t n) {
  const auto* b = static_cast<const uint8_t*>(p);
  for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 0x100000001b3ull;
  return h;
}

// Everything in the record but the build date, which is a setting of each
// build and may differ between two builds of the same sources.
uint64_t versionHash() {
  const LibraryVersion* v = zorccGetLibVersion();
  uint64_t h = 0xcbf29ce484222325ull;
  if (!v) return h;
  const int32_t numbers[4] = {v->versionMajor, v->versionMinor, v->versionPatch, v->buildRevision};
  h = mix(h, numbers, sizeof numbers);
  h = mix(h, v->targetCode, sizeof v->targetCode);
  h = mix(h, v->libraryName, std::strlen(v->libraryName) + 1);
  h = mix(h, v->versionText, std::strlen(v->versionText) + 1);
  return h;
}

// The record is never null, always the same and its texts end.
void versionFuzz(const uint8_t*, size_t) {
  const LibraryVersion* v = zorccGetLibVersion();
  if (!v || v != zorccGetLibVersion() || !v->libraryName || !v->versionText || !v->buildDate) std::abort();
  if (std::strlen(v->buildDate) != 11) std::abort();
}

const Family family("frame", {describeCustom("zorccGetLibVersion", Custom{&versionHash, &versionFuzz})});

}  // namespace
}  // namespace zorcc::identity
