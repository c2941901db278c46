// The two check orders of a call with a plane set: the first failing check
// decides, with the plane-set pointers before or after the size.
#include <gtest/gtest.h>

#include "frame/checks.h"

namespace zorcc {
namespace {

TEST(Checks, NullAndSizeStatusInEitherOrder) {
  struct Case {
    bool images, planes, size;
    StatusCode before, after;
  };
  const Case cases[] = {
      {false, false, false, StatusOk, StatusOk},
      {true, false, true, StatusNullPointer, StatusNullPointer},
      {false, true, false, StatusNullPointer, StatusNullPointer},
      {false, false, true, StatusBadSize, StatusBadSize},
      {false, true, true, StatusNullPointer, StatusBadSize},
      {true, true, true, StatusNullPointer, StatusNullPointer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.images << c.planes << c.size);
    EXPECT_EQ(nullAndSizeStatus(c.images, c.planes, c.size, PlaneCheck::BeforeSize), c.before);
    EXPECT_EQ(nullAndSizeStatus(c.images, c.planes, c.size, PlaneCheck::AfterSize), c.after);
  }
  EXPECT_TRUE(widthBelow(RoiSize{3, 100}, 4));
  EXPECT_FALSE(widthBelow(RoiSize{4, -1}, 4));
}

}  // namespace
}  // namespace zorcc
