#include "stations/real6.h"

#include <bit>
#include <cmath>

namespace stations {
namespace {

constexpr int kBias = 129;
constexpr int kFractionBits = 39;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
constexpr std::uint64_t kSignBit = std::uint64_t{1} << kFractionBits;

// A double's layout: 52 fraction bits, 11 exponent bits biased by 1023.
constexpr int kDoubleFractionBits = 52;
constexpr int kDoubleBias = 1023;
constexpr std::uint64_t kDoubleFractionMask = (std::uint64_t{1} << kDoubleFractionBits) - 1;
constexpr int kDroppedBits = kDoubleFractionBits - kFractionBits;

Real6 Make(int exponent, std::uint64_t fraction, bool negative) {
  Real6::Bytes bytes{};
  bytes[0] = static_cast<std::uint8_t>(exponent);
  const std::uint64_t word = fraction | (negative ? kSignBit : 0);
  for (std::size_t i = 0; i < 5; ++i) bytes[i + 1] = static_cast<std::uint8_t>(word >> (8 * i));
  return Real6(bytes);
}

}  // namespace

double Real6::ToDouble() const {
  if (bytes_[0] == 0) return 0.0;
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < 5; ++i) word |= std::uint64_t{bytes_[i + 1]} << (8 * i);
  // Every Real6 but zero is a normal double with the same fraction and the
  // exponent moved to the double's bias: its bits are put together as they
  // are, which a schedule of tens of thousands of cells reads at once.
  const std::uint64_t bits =
      ((word & kSignBit) != 0 ? std::uint64_t{1} << 63 : 0) |
      static_cast<std::uint64_t>(bytes_[0] - kBias + kDoubleBias) << kDoubleFractionBits |
      (word & kFractionMask) << kDroppedBits;
  return std::bit_cast<double>(bits);
}

Real6 Real6::FromDouble(double value) {
  if (std::isnan(value) || value == 0.0) return Real6();
  const bool negative = std::signbit(value);
  if (std::isinf(value)) return Make(255, kFractionMask, negative);

  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int double_exponent = static_cast<int>((bits >> kDoubleFractionBits) & 0x7FF);
  if (double_exponent == 0) return Real6();  // subnormal: far below the smallest 6-byte real
  int exponent = double_exponent - kDoubleBias + kBias;

  // Round the 52-bit fraction to 39 bits, to nearest, ties to even.
  std::uint64_t fraction = (bits & kDoubleFractionMask) >> kDroppedBits;
  const std::uint64_t rest = bits & ((std::uint64_t{1} << kDroppedBits) - 1);
  const std::uint64_t half = std::uint64_t{1} << (kDroppedBits - 1);
  if (rest > half || (rest == half && (fraction & 1) != 0)) ++fraction;
  if (fraction > kFractionMask) {  // rounded up to the next power of two
    fraction = 0;
    ++exponent;
  }

  if (exponent > 255) return Make(255, kFractionMask, negative);
  if (exponent < 1) {
    // Below 2^-128, the smallest value: the nearer of it and zero.
    if (exponent == 0 && (fraction != 0 || rest != 0)) return Make(1, 0, negative);
    return Real6();
  }
  return Make(exponent, fraction, negative);
}

}  // namespace stations
