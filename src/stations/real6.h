// The 6-byte real of the station file: byte 0 the exponent biased by 129
// (0 means the value 0), bytes 1 to 5 a 40-bit little-endian word holding a
// 39-bit fraction and, in its top bit, the sign. Frequencies are kept in this
// form in memory, so a value read from a file goes back with the same bytes.
#pragma once

#include <array>
#include <cstdint>

namespace stations {

class Real6 {
 public:
  static constexpr std::size_t kSize = 6;
  using Bytes = std::array<std::uint8_t, kSize>;

  Real6() = default;  // zero: six zero bytes
  explicit Real6(const Bytes& bytes) : bytes_(bytes) {}

  // The representable value nearest to `value` (ties to an even fraction).
  // A frequency typed with up to three decimals, converted to the nearest
  // double first, still lands on the 6-byte real nearest to the typed value:
  // the double is far closer to it than half a step of the 6-byte real.
  // Zero, values too small to hold and NaN give zero; values too large give
  // the largest value of their sign.
  static Real6 FromDouble(double value);

  // Exact: every 6-byte real is a double.
  double ToDouble() const;
  const Bytes& bytes() const { return bytes_; }
  bool IsZero() const { return bytes_[0] == 0; }

  friend bool operator==(const Real6&, const Real6&) = default;

 private:
  Bytes bytes_{};
};

}  // namespace stations
