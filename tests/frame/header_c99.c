/* The public header compiles as C99 (this file is built with -std=c99
 * -pedantic) and its records have the same layout seen from C. */
#include <stddef.h>

#include "zorcc.h"

#define ZORCC_C_ASSERT(name, cond) typedef char name[(cond) ? 1 : -1]

ZORCC_C_ASSERT(version_size, sizeof(LibraryVersion) == 48);
ZORCC_C_ASSERT(version_target, offsetof(LibraryVersion, targetCode) == 16);
ZORCC_C_ASSERT(version_name, offsetof(LibraryVersion, libraryName) == 24);
ZORCC_C_ASSERT(version_text, offsetof(LibraryVersion, versionText) == 32);
ZORCC_C_ASSERT(version_date, offsetof(LibraryVersion, buildDate) == 40);
ZORCC_C_ASSERT(roi_size, sizeof(RoiSize) == 8);
ZORCC_C_ASSERT(roi_size_l, sizeof(RoiSizeL) == 16);
ZORCC_C_ASSERT(roi_rect, sizeof(RoiRect) == 16);
ZORCC_C_ASSERT(roi_rect_l, sizeof(RoiRectL) == 32);
ZORCC_C_ASSERT(status_size, sizeof(StatusCode) == 4);

const LibraryVersion* zorcc_test_version_from_c(void);
const LibraryVersion* zorcc_test_version_from_c(void) { return zorccGetLibVersion(); }
