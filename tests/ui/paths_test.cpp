/*
 * Checks that joining paths puts exactly one slash between the parts, that going up ignores a
 * trailing slash, and that the root is its own parent.
 */
#include "ui/paths.h"

#include <gtest/gtest.h>

namespace {

TEST(PathsTest, PathsJoinAndGoUp) {
  EXPECT_EQ(ui::JoinPath("/home/radio", "A.STM"), "/home/radio/A.STM");
  EXPECT_EQ(ui::JoinPath("/", "A.STM"), "/A.STM");
  EXPECT_EQ(ui::ParentDirectory("/home/radio"), "/home");
  EXPECT_EQ(ui::ParentDirectory("/home/radio/"), "/home");
  EXPECT_EQ(ui::ParentDirectory("/home"), "/");
  EXPECT_EQ(ui::ParentDirectory("/"), "/");
  EXPECT_EQ(ui::LastPathPart("/home/radio"), "radio");
  EXPECT_EQ(ui::LastPathPart("/"), "");
}

}  // namespace
