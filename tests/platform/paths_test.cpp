#include "platform/paths.h"

#include <gtest/gtest.h>

namespace {

TEST(PathsTest, PathsJoinAndGoUp) {
  EXPECT_EQ(platform::JoinPath("/home/radio", "A.STM"), "/home/radio/A.STM");
  EXPECT_EQ(platform::JoinPath("/", "A.STM"), "/A.STM");
  EXPECT_EQ(platform::ParentDirectory("/home/radio"), "/home");
  EXPECT_EQ(platform::ParentDirectory("/home/radio/"), "/home");
  EXPECT_EQ(platform::ParentDirectory("/home"), "/");
  EXPECT_EQ(platform::ParentDirectory("/"), "/");
  EXPECT_EQ(platform::LastPathPart("/home/radio"), "radio");
  EXPECT_EQ(platform::LastPathPart("/"), "");
}

}  // namespace
