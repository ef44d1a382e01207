// A virtual PC with a shaded screen and a freshly started toolkit, and helpers
// to read the screen and run a component until its script of keys ends.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/program_runner.h"
#include "platform/virtual/virtual_pc.h"
#include "ui/toolkit.h"

namespace kestrel_test {

inline constexpr std::uint8_t kBackground = 0xB1;

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc.Install();
    platform::Video().Fill(platform::Cell{kBackground, 0x07});
    platform::TheConsole().Reset();
    ui::InitToolkit();
  }
  void UseMonochrome() { pc.display.kind = platform::DisplayKind::kMonochrome; }

  // Runs `run` until it returns (true) or the script ends while it waits for
  // input (false).
  static bool RunsToEnd(const std::function<void()>& run) {
    bool returned = false;
    platform::RunProgram([&] {
      run();
      returned = true;
    });
    return returned;
  }

  platform::VirtualPc pc;
};

// The characters of `row`, columns `first` to `last`, with code page 437
// frame and shade characters shown as ASCII stand-ins so that fixtures stay
// readable: { } [ ] for the single-double corners D5 B8 D4 BE, = for CD,
// | for B3, # for the shade B1, and the upper-case bytes of other
// non-ASCII characters as "?".
inline std::string ScreenText(int row, int first = 1, int last = 80) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    const std::uint8_t ch = platform::Video().at(row, column).ch;
    switch (ch) {
      case 0xD5:
        text += '{';
        break;
      case 0xB8:
        text += '}';
        break;
      case 0xD4:
        text += '[';
        break;
      case 0xBE:
        text += ']';
        break;
      case 0xCD:
        text += '=';
        break;
      case 0xB3:
        text += '|';
        break;
      case 0xB1:
        text += '#';
        break;
      default:
        text += ch < 0x80 ? static_cast<char>(ch) : '?';
    }
  }
  return text;
}

// The letter for each attribute byte in a fixture.
using AttrLegend = std::vector<std::pair<char, std::uint8_t>>;

// The attributes of `row` as letters, one a cell, by `legend`; an attribute
// missing from it shows as "?".
inline std::string ScreenAttrs(int row, const AttrLegend& legend, int first = 1, int last = 80) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    const std::uint8_t attr = platform::Video().at(row, column).attr;
    char letter = '?';
    for (const auto& [shown, byte] : legend) {
      if (byte == attr) letter = shown;
    }
    text += letter;
  }
  return text;
}

}  // namespace kestrel_test
