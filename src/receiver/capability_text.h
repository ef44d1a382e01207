// Short texts put together when the program is compiled, so that a fixed
// text which shows one of the receiver's numbers (a dialog's header, the
// About text's line format) is checked against the records of
// receiver/capabilities.h and receiver/receiver_facts.h with a static_assert: a change of the
// record stops the build where a text no longer agrees with it.
//
//   static_assert(CapabilityText().Add("Enter 0 - ").AddWhole(199).View() == header);
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace receiver {

class CapabilityText {
 public:
  static constexpr std::size_t kCapacity = 64;

  constexpr CapabilityText& Add(std::string_view piece) {
    for (char c : piece) Put(c);
    return *this;
  }
  // The decimal digits of `n` (0 or more).
  constexpr CapabilityText& AddWhole(std::int64_t n) {
    char digits[20] = {};
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n > 0);
    while (count > 0) Put(digits[--count]);
    return *this;
  }
  // A frequency in kHz with two decimals, as the entry fields show it: 456000.00.
  constexpr CapabilityText& AddKhz(double khz) {
    const std::int64_t hundredths = HundredthsOf(khz);
    AddWhole(hundredths / 100);
    Put('.');
    Put(static_cast<char>('0' + hundredths / 10 % 10));
    Put(static_cast<char>('0' + hundredths % 10));
    return *this;
  }
  // A frequency in kHz as whole Hz, as Hamlib writes it: 456000000.
  constexpr CapabilityText& AddHertz(double khz) { return AddWhole(HundredthsOf(khz) * 10); }

  constexpr std::string_view View() const { return std::string_view(chars_, size_); }

 private:
  static constexpr std::int64_t HundredthsOf(double khz) {
    return static_cast<std::int64_t>(khz * 100.0 + 0.5);
  }
  // A text longer than the capacity is not a constant expression.
  constexpr void Put(char c) { chars_[size_++] = c; }

  char chars_[kCapacity] = {};
  std::size_t size_ = 0;
};

}  // namespace receiver
