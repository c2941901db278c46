/*
 * Prints the library's name and version, exiting 1 unless the name matches exactly.
 */
#include <stdio.h>
#include <string.h>

#include <zorcc.h>

int main(void) {
  const LibraryVersion* v = zorccGetLibVersion();
  printf("%s %s\n", v->libraryName, v->versionText);
  return strcmp(v->libraryName, "zorCC Tessal (q5)") == 0 ? 0 : 1;
}
