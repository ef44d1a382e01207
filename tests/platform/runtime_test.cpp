/*
 * Runs ParseWholeNumber over a table of texts, checking its verdict and, for accepted texts, the
 * number stored.
 */
#include "platform/runtime.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseWholeNumberTest, AcceptsWhatTheRuntimeAccepts) {
  // A dollar sign marks hexadecimal: $17 is 16 + 7 = 23. Hexadecimal may fill all 32 bits, so
  // $FFFFFFFF is -1, while decimal 2147483648 is refused.
  const struct {
    const char* text;
    bool ok;
    std::int32_t value;
  } cases[] = {
      {"5", true, 5},
      {"  12", true, 12},
      {"+7", true, 7},
      {"-3", true, -3},
      {"$C", true, 12},
      {"$c", true, 12},
      {"$17", true, 23},
      {"-$1", true, -1},
      {"$FFFFFFFF", true, -1},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0},
      {"$100000000", false, 0},
      {"", false, 0},
      {" ", false, 0},
      {"+", false, 0},
      {"$", false, 0},
      {"x", false, 0},
      {"five", false, 0},
      {"2 ", false, 0},
      {"1.5", false, 0},
      {"0x1F", false, 0},
      {"$G", false, 0},
  };
  for (const auto& c : cases) {
    // No case expects 99, so success without a stored value fails.
    std::int32_t value = 99;
    EXPECT_EQ(platform::ParseWholeNumber(c.text, value), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
  }
}

}  // namespace
