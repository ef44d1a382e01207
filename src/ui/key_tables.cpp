#include "ui/key_tables.h"

#include <array>

namespace ui {
namespace {

namespace key = platform::key;
using C = Command;

// Ctrl and a letter as the BIOS delivers it: the letter's scan code with the
// control character 1 to 26.
constexpr platform::KeyCode Ctrl(char letter) {
  return platform::CtrlKey(letter);
}

// The menus' keys, and nothing else: letters choose by hot key, Alt-letters
// reach the bar from anywhere.
constexpr std::array kMenuKeys{
    Bind(key::kLeft, C::kLeft),       Bind(Ctrl('s'), C::kLeft),
    Bind(key::kRight, C::kRight),     Bind(Ctrl('d'), C::kRight),
    Bind(key::kUp, C::kUp),           Bind(Ctrl('e'), C::kUp),
    Bind(Ctrl('w'), C::kUp),          Bind(key::kDown, C::kDown),
    Bind(Ctrl('x'), C::kDown),        Bind(Ctrl('z'), C::kDown),
    Bind(key::kHome, C::kHome),       BindSequence(Ctrl('q'), Ctrl('r'), C::kHome),
    Bind(key::kEnd, C::kEnd),         BindSequence(Ctrl('q'), Ctrl('c'), C::kEnd),
    Bind(key::kEnter, C::kSelect),    Bind(key::kEsc, C::kQuit),
    Bind(key::kMouseRight, C::kQuit), Bind(key::kF1, C::kHelp),
    Bind(key::kMouseBoth, C::kHelp),  Bind(key::kMouseLeft, C::kMouseChoice),
};

// Keys every screen and pick list shares: quit, select, help, mouse, the
// arrows, paging.
constexpr std::array kCommonKeys{
    Bind(key::kEsc, C::kQuit),
    Bind(key::kCtrlBreak, C::kQuit),
    Bind(key::kMouseRight, C::kQuit),
    Bind(key::kEnter, C::kSelect),
    Bind(key::kMouseLeft, C::kMouseChoice),
    Bind(key::kF1, C::kHelp),
    Bind(key::kMouseBoth, C::kHelp),
    Bind(key::kLeft, C::kLeft),
    Bind(Ctrl('s'), C::kLeft),
    Bind(key::kRight, C::kRight),
    Bind(Ctrl('d'), C::kRight),
    Bind(key::kUp, C::kUp),
    Bind(Ctrl('e'), C::kUp),
    Bind(key::kDown, C::kDown),
    Bind(Ctrl('x'), C::kDown),
    Bind(key::kPgUp, C::kPageUp),
    Bind(Ctrl('r'), C::kPageUp),
    Bind(key::kPgDn, C::kPageDown),
    Bind(Ctrl('c'), C::kPageDown),
    Bind(key::kCtrlPgUp, C::kFirst),
    Bind(key::kCtrlPgDn, C::kLast),
};

// `first`'s keys followed by `then`'s.
template <std::size_t N, std::size_t M>
constexpr std::array<KeyBinding, N + M> Join(const std::array<KeyBinding, N>& first,
                                             const std::array<KeyBinding, M>& then) {
  std::array<KeyBinding, N + M> all{};
  for (std::size_t i = 0; i < N; ++i) all[i] = first[i];
  for (std::size_t i = 0; i < M; ++i) all[N + i] = then[i];
  return all;
}

// Keys every screen that ends as a whole has besides: done, moving between
// fields or cells, and ^Q^R / ^Q^C to the first and last.
constexpr std::array kWholeScreenKeys{
    Bind(key::kCtrlEnter, C::kDone),
    BindSequence(Ctrl('k'), Ctrl('d'), C::kDone),
    BindSequence(Ctrl('k'), Ctrl('q'), C::kDone),
    Bind(key::kTab, C::kNextField),
    Bind(key::kShiftTab, C::kPreviousField),
    BindSequence(Ctrl('q'), Ctrl('r'), C::kFirst),
    BindSequence(Ctrl('q'), Ctrl('c'), C::kLast),
};
constexpr auto kScreenKeys = Join(kCommonKeys, kWholeScreenKeys);

// The screen keys followed by a component's own.
template <std::size_t N>
constexpr auto WithScreenKeys(const std::array<KeyBinding, N>& own) {
  return Join(kScreenKeys, own);
}

// Entry screens add the editing keys of a field.
constexpr auto kEntryKeys = WithScreenKeys(std::array{
    Bind(key::kHome, C::kHome),
    BindSequence(Ctrl('q'), Ctrl('s'), C::kHome),
    Bind(key::kEnd, C::kEnd),
    BindSequence(Ctrl('q'), Ctrl('d'), C::kEnd),
    Bind(key::kCtrlLeft, C::kWordLeft),
    Bind(Ctrl('a'), C::kWordLeft),
    Bind(key::kCtrlRight, C::kWordRight),
    Bind(Ctrl('f'), C::kWordRight),
    Bind(key::kBackspace, C::kBackspace),
    Bind(Ctrl('h'), C::kBackspace),
    Bind(key::kDel, C::kDeleteChar),
    Bind(Ctrl('g'), C::kDeleteChar),
    BindSequence(Ctrl('q'), Ctrl('y'), C::kDeleteToEnd),
    Bind(Ctrl('y'), C::kDeleteLine),
    Bind(key::kIns, C::kInsertToggle),
    Bind(Ctrl('v'), C::kInsertToggle),
    BindSequence(Ctrl('q'), Ctrl('l'), C::kRestore),
});

// Selectors move a highlight over cells; Home and End go along the line.
constexpr auto kSelectorKeys = WithScreenKeys(std::array{
    Bind(key::kHome, C::kHome),
    Bind(key::kEnd, C::kEnd),
});

// Pick lists move a highlight over items and end with select or quit, with
// the common keys; there ^Q^R and ^Q^C go along the line, as Home and End do.
// Backspace takes back a type-ahead letter.
constexpr std::array kPickOwnKeys{
    Bind(key::kHome, C::kHome),
    BindSequence(Ctrl('q'), Ctrl('r'), C::kHome),
    Bind(key::kEnd, C::kEnd),
    BindSequence(Ctrl('q'), Ctrl('c'), C::kEnd),
    Bind(key::kBackspace, C::kBackspace),
};
constexpr auto kPickKeys = Join(kCommonKeys, kPickOwnKeys);

// Dialog boxes move between controls; Space reaches them as a typed character.
constexpr auto kDialogKeys = WithScreenKeys(std::array{
    Bind(key::kHome, C::kHome),
    Bind(key::kEnd, C::kEnd),
});

}  // namespace

std::span<const KeyBinding> MenuKeys() {
  return kMenuKeys;
}
std::span<const KeyBinding> EntryKeys() {
  return kEntryKeys;
}
std::span<const KeyBinding> SelectorKeys() {
  return kSelectorKeys;
}
std::span<const KeyBinding> PickKeys() {
  return kPickKeys;
}
std::span<const KeyBinding> DialogKeys() {
  return kDialogKeys;
}

}  // namespace ui
