// zorcc-demo: shows what the library does on a built-in test image.
#include <cstdio>

#include "zorcc.h"

int main() {
  const LibraryVersion* v = zorccGetLibVersion();
  std::printf("library   %s\n", v->libraryName);
  std::printf("version   %s\n", v->versionText);
  std::printf("built     %s\n", v->buildDate);
  std::printf("target    %.2s\n", v->targetCode);
  return 0;
}
