/*
 * Checks a six-byte real against doubles in both directions. Byte 0 is the exponent with 129
 * added, bytes 1 to 5 hold a 39-bit fraction, lowest byte first, and the top bit of byte 5 is the
 * sign; the 1 before the fraction is implied. Tables cover known values and the ends of the range,
 * and random values from fixed seeds cover round trips and rounding.
 */
#include "stations/real6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

namespace stations {
namespace {

using Bytes = Real6::Bytes;

struct KnownValue {
  double value;
  Bytes bytes;
};

// 90 is 1.40625 * 2^6: the exponent byte is 6 + 129 = 0x87, and the fraction's top seven bits are
// 0.40625 * 128 = 52 = 0x34. -1 differs from 1 in the sign bit alone.
const KnownValue kKnownValues[] = {
    {0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {90.0, {0x87, 0x00, 0x00, 0x00, 0x00, 0x34}},
    {100.0, {0x87, 0x00, 0x00, 0x00, 0x00, 0x48}},
    {5995.25, {0x8D, 0x00, 0x00, 0x00, 0x5A, 0x3B}},
    {9410.0, {0x8E, 0x00, 0x00, 0x00, 0x08, 0x13}},
    {6175.0, {0x8D, 0x00, 0x00, 0x00, 0xF8, 0x40}},
    {456000.0, {0x93, 0x00, 0x00, 0x00, 0xA8, 0x5E}},
    {-1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x80}},
    {0.5, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00}},
};

TEST(Real6Test, KnownValuesBecomeTheirBytesAndBack) {
  for (const KnownValue& w : kKnownValues) {
    EXPECT_EQ(Real6::FromDouble(w.value).bytes(), w.bytes) << w.value;
    EXPECT_EQ(Real6(w.bytes).ToDouble(), w.value) << w.value;
  }
}

TEST(Real6Test, ZeroIsSixZeroBytesAndAZeroExponentIsZero) {
  const Bytes zero{};
  EXPECT_EQ(Real6::FromDouble(0.0).bytes(), zero);
  EXPECT_EQ(Real6::FromDouble(-0.0).bytes(), zero);
  EXPECT_EQ(Real6::FromDouble(NAN).bytes(), zero);
  EXPECT_EQ(Real6::FromDouble(1e-300).bytes(), zero);
  // The fraction and the sign bit are set under a zero exponent; neither may show, not even as a
  // negative zero.
  const Real6 junk(Bytes{0x00, 0x12, 0x34, 0x56, 0x78, 0xFF});
  EXPECT_EQ(junk.ToDouble(), 0.0);
  EXPECT_FALSE(std::signbit(junk.ToDouble()));
  EXPECT_TRUE(junk.IsZero());
}

TEST(Real6Test, OutOfRangeValuesClampOrVanish) {
  const Bytes largest{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  const Bytes smallest{0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(Real6::FromDouble(1e300).bytes(), largest);
  EXPECT_EQ(Real6::FromDouble(INFINITY).bytes(), largest);
  EXPECT_EQ(Real6::FromDouble(std::ldexp(1.0, -128)).bytes(), smallest);
  EXPECT_EQ(Real6::FromDouble(std::ldexp(1.5, -129)).bytes(), smallest);  // nearer 2^-128 than 0
  EXPECT_EQ(Real6::FromDouble(std::ldexp(1.0, -129)).bytes(), Bytes{});   // the tie goes to zero
  EXPECT_EQ(Real6::FromDouble(std::ldexp(1.0, -140)).bytes(), Bytes{});
  // Exponent byte 255 gives 2^(255 - 129) = 2^126, and a fraction of all ones is one step of 2^-39
  // short of 2.
  EXPECT_EQ(Real6(largest).ToDouble(), std::ldexp(2.0 - std::ldexp(1.0, -39), 126));
}

TEST(Real6Test, AnyEncodingSurvivesTheTripThroughADouble) {
  std::mt19937_64 random(1991);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t r = random();
    Bytes bytes;
    // Takes 48 of the 64 random bits, the sign included. A 39-bit fraction fits in a double's 52
    // bits, so the trip must lose nothing.
    for (int b = 0; b < 6; ++b) bytes[b] = static_cast<std::uint8_t>(r >> (8 * b));
    if (bytes[0] == 0) bytes[0] = 1;  // a zero exponent is a zero, whatever follows
    const Real6 original(bytes);
    ASSERT_EQ(Real6::FromDouble(original.ToDouble()).bytes(), bytes) << i;
  }
}

// The Real6 one step up or down from `r` in magnitude (same sign).
double Neighbour(const Real6& r, int step) {
  Bytes b = r.bytes();
  std::uint64_t word = 0;
  for (int i = 0; i < 5; ++i) word |= std::uint64_t{b[i + 1]} << (8 * i);
  // The sign is set aside so that a step of +1 leads away from zero for negative values too.
  const std::uint64_t sign = word & (std::uint64_t{1} << 39);
  std::int64_t fraction = static_cast<std::int64_t>(word & ((std::uint64_t{1} << 39) - 1)) + step;
  int exponent = b[0];
  // A step across a power of two borrows or carries: one below 1.0 makes the fraction -1, which
  // becomes 2^39 - 1 while the exponent byte goes from 129 to 128.
  if (fraction < 0) {
    fraction += std::int64_t{1} << 39;
    --exponent;
  } else if (fraction >= (std::int64_t{1} << 39)) {
    fraction -= std::int64_t{1} << 39;
    ++exponent;
  }
  if (exponent < 1) return 0.0;
  if (exponent > 255) return INFINITY;
  b[0] = static_cast<std::uint8_t>(exponent);
  word = static_cast<std::uint64_t>(fraction) | sign;
  for (int i = 0; i < 5; ++i) b[i + 1] = static_cast<std::uint8_t>(word >> (8 * i));
  return Real6(b).ToDouble();
}

TEST(Real6Test, ADoubleBecomesTheNearestRealAndTiesGoToEven) {
  std::mt19937_64 random(456000);
  std::uniform_real_distribution<double> khz(0.0, 456000.0);
  std::uniform_int_distribution<int> two_decimals(0, 45600000);
  for (int i = 0; i < 100000; ++i) {
    const double value = (i % 2 == 0) ? khz(random) : two_decimals(random) / 100.0;
    const Real6 r = Real6::FromDouble(value);
    const double error = std::fabs(r.ToDouble() - value);
    if (value == 0.0) continue;
    ASSERT_LE(error, std::fabs(Neighbour(r, +1) - value)) << value;
    ASSERT_LE(error, std::fabs(Neighbour(r, -1) - value)) << value;
  }
  // 1 + 2^-40 lies halfway between 1 and 1 + 2^-39: the even fraction (1) wins.
  EXPECT_EQ(Real6::FromDouble(1.0 + std::ldexp(1.0, -40)).bytes(), Real6::FromDouble(1.0).bytes());
  // 1 + 3 * 2^-40 lies halfway between fractions 1 and 2: 2 wins.
  EXPECT_EQ(Real6::FromDouble(1.0 + 3 * std::ldexp(1.0, -40)).ToDouble(),
            1.0 + 2 * std::ldexp(1.0, -39));
  // Rounding up across a power of two moves the exponent.
  EXPECT_EQ(Real6::FromDouble(std::nextafter(2.0, 0.0)).bytes(), Real6::FromDouble(2.0).bytes());
}

TEST(Real6Test, TypedKilohertzKeepTheirTwoDecimals) {
  for (const double khz : {9580.01, 11850.05, 0.01, 455999.99, 6175.5, 15.33}) {
    const double back = Real6::FromDouble(khz).ToDouble();
    EXPECT_EQ(std::round(back * 100.0) / 100.0, khz);
    // Near 456000 neighbouring reals are 2^(18 - 39) apart, about 4.8e-7, so rounding is off by at
    // most half of that.
    EXPECT_NEAR(back, khz, 1e-6);
  }
}

}  // namespace
}  // namespace stations
