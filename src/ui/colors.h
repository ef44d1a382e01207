// Colour sets: every window is drawn from one record of attribute pairs, the
// attribute for a colour display and the one for a monochrome display.
#pragma once

#include <array>
#include <cstdint>

namespace ui {

struct ColorPair {
  std::uint8_t colour;
  std::uint8_t mono;
  friend bool operator==(const ColorPair&, const ColorPair&) = default;
};

// The attribute of a pair for the display in use: the monochrome one on a
// monochrome display, the colour one otherwise.
std::uint8_t PickAttr(ColorPair pair);

// The roles of the 31 pairs of a window colour set, by index. This table is
// the one place that says which part of a screen takes which pair.
//
//  0 window text: interiors, fixed texts, menu items, pick-list items
//  1 emphasised text in an interior
//  2 frame
//  3 header and footer in a frame
//  4 shadow
//  5 alert text (a message that must catch the eye)
//  6 protected prompt
//  7 reserved
//  8 field (the default colour of an entry field)
//  9 prompt
// 10 selected field: the field or cell holding the cursor or highlight
// 11 protected field
// 12 scroll-bar track and arrows
// 13 scroll-bar slider
// 14 selected prompt: the prompt of the field holding the cursor
// 15 hot-key letter inside a selected item
// 16 marked pick-list item
// 17 pick-list hot-key letter
// 18 selected marked pick-list item
// 19 reserved
// 20 highlighted (current) menu item, selected pick-list item
// 21 protected menu item
// 22 hot-key letter of a menu item
// 23 to 29 reserved
// 30 mouse cursor
enum ColorRole : int {
  kTextColor = 0,
  kEmphasisColor = 1,
  kFrameColor = 2,
  kHeaderColor = 3,
  kShadowColor = 4,
  kAlertColor = 5,
  kProtectedPromptColor = 6,
  kFieldColor = 8,
  kPromptColor = 9,
  kSelectedFieldColor = 10,
  kProtectedFieldColor = 11,
  kScrollTrackColor = 12,
  kSliderColor = 13,
  kSelectedPromptColor = 14,
  kSelectedHotKeyColor = 15,
  kMarkedItemColor = 16,
  kPickHotKeyColor = 17,
  kSelectedMarkedItemColor = 18,
  kHighlightColor = 20,
  kProtectedItemColor = 21,
  kHotKeyColor = 22,
  kMouseCursorColor = 30,
};

inline constexpr int kColorSetPairs = 31;

struct ColorSet {
  std::array<ColorPair, kColorSetPairs> pairs;
  const ColorPair& operator[](ColorRole role) const { return pairs[role]; }
  // The attribute of a role for the display in use.
  std::uint8_t Attr(ColorRole role) const { return PickAttr(pairs[role]); }
};

// The roles of the 11 pairs of a dialog box's control colour set, by index.
//
//  0 dialog text
//  1 push button
//  2 default push button
//  3 hot-key letter of a push button
//  4 selected push button
//  5 disabled control
//  6 push-button shadow
//  7 radio button
//  8 selected radio button
//  9 hot-key letter of a cluster prompt or radio button
// 10 selected cluster prompt
enum DialogColorRole : int {
  kDialogTextColor = 0,
  kButtonColor = 1,
  kDefaultButtonColor = 2,
  kButtonHotKeyColor = 3,
  kSelectedButtonColor = 4,
  kDisabledControlColor = 5,
  kButtonShadowColor = 6,
  kRadioButtonColor = 7,
  kSelectedRadioButtonColor = 8,
  kClusterHotKeyColor = 9,
  kSelectedClusterPromptColor = 10,
};

inline constexpr int kDialogColorSetPairs = 11;

struct DialogColorSet {
  std::array<ColorPair, kDialogColorSetPairs> pairs;
  const ColorPair& operator[](DialogColorRole role) const { return pairs[role]; }
  std::uint8_t Attr(DialogColorRole role) const { return PickAttr(pairs[role]); }
};

}  // namespace ui
