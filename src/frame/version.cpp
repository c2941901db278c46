// The version record. Its three texts are built at compile time from the
// same build settings as its integers, so they can never disagree.
#include <cstddef>
#include <cstdint>

#include "frame/version_text.h"
#include "zorcc.h"
#include "zorcc_build_settings.h"

namespace zorcc {
namespace {

constexpr VersionNumbers kNumbers{ZORCC_VERSION_MAJOR, ZORCC_VERSION_MINOR, ZORCC_VERSION_PATCH,
                                  int32_t(ZORCC_BUILD_REVISION)};
constexpr auto kVersionText = makeVersionText(kNumbers);

constexpr char kBuildDate[] = ZORCC_BUILD_DATE;
static_assert(sizeof(kBuildDate) == 12, "the build date has 11 characters");

constexpr LibraryVersion kVersion = {
    kNumbers.major,         kNumbers.minor,      kNumbers.patch, kNumbers.revision,
    {'q', '5', '\0', '\0'}, "zorCC Tessal (q5)", kVersionText.text, kBuildDate,
};

static_assert(sizeof(LibraryVersion) == 48);
static_assert(offsetof(LibraryVersion, targetCode) == 16);
static_assert(offsetof(LibraryVersion, libraryName) == 24);
static_assert(offsetof(LibraryVersion, versionText) == 32);
static_assert(offsetof(LibraryVersion, buildDate) == 40);

}  // namespace
}  // namespace zorcc

extern "C" ZORCC_API const LibraryVersion* zorccGetLibVersion(void) { return &zorcc::kVersion; }
