/*
 * Turns a byte stream written for a terminal into a grid of cells that can be searched and
 * compared. Feed runs a state machine over the bytes: printable characters go to Put, control
 * bytes to Control, and completed escape sequences to Escape or ControlSequence, which move the
 * cursor, scroll, erase or change the current look. These share one zero-based cursor, the
 * scrolling margins, the look stamped on each cell written, and a pending-wrap flag. Row and Shows
 * read the grid back as UTF-8.
 */
#include "terminal_screen.h"

#include <algorithm>
#include <cstdlib>

namespace bench {
namespace {

// Attribute bits sit above the two colour fields, so a cell's whole look fits in one 32-bit word:
// foreground in bits 0 to 8, background in bits 9 to 17, attributes from bit 20.
constexpr std::uint32_t kBold = 1u << 20, kUnderline = 1u << 21, kBlink = 1u << 22,
                        kReverse = 1u << 23, kDim = 1u << 24, kItalic = 1u << 25,
                        kInvisible = 1u << 26;
constexpr int kBackgroundShift = 9;
// Nine bits per colour, because palette colour n is stored as n + 1: colour 255 becomes 256, which
// eight bits could not hold.
constexpr std::uint32_t kForegroundMask = 0x1FFu, kBackgroundMask = 0x1FFu << kBackgroundShift;

// The inverse of the decoding in Feed. For example 0x2500 takes the three-byte branch and gives E2
// 94 80.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

// Rows count from 1 here, unlike row_, which counts from 0. The result holds one character per
// column, but its length in bytes grows when a character lies outside ASCII.
std::string TerminalScreen::Row(int row) const {
  std::string text;
  for (int c = 0; c < kColumns; ++c) AppendUtf8(text, cells_[(row - 1) * kColumns + c].ch);
  return text;
}

// Each row is searched separately, so text that wraps from one row to the next is not found.
bool TerminalScreen::Shows(std::string_view text) const {
  for (int row = 1; row <= kRows; ++row) {
    if (Row(row).find(text) != std::string::npos) return true;
  }
  return false;
}

int TerminalScreen::CellsChanged(const Cells& before, const Cells& after) {
  int changed = 0;
  for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] == after[i] ? 0 : 1;
  return changed;
}

// The parser's state lives in members, so a sequence or a UTF-8 character may be split between two
// calls.
void TerminalScreen::Feed(std::string_view bytes) {
  for (const char ch : bytes) {
    const auto byte = static_cast<std::uint8_t>(ch);
    switch (state_) {
      case State::kGround:
        if (utf8_left_ > 0 && (byte & 0xC0) == 0x80) {
          // Each continuation byte adds six bits. E2 94 80 goes 0x2, 0x94, 0x2500, and Put is
          // called only once the count reaches zero.
          utf8_ = (utf8_ << 6) | (byte & 0x3F);
          if (--utf8_left_ == 0) Put(utf8_);
        } else if (byte >= 0xF0) {
          utf8_ = byte & 0x07;
          utf8_left_ = 3;
        } else if (byte >= 0xE0) {
          utf8_ = byte & 0x0F;
          utf8_left_ = 2;
        } else if (byte >= 0xC0) {
          utf8_ = byte & 0x1F;
          utf8_left_ = 1;
        } else if (byte == 0x1B) {
          utf8_left_ = 0;
          state_ = State::kEscape;
        } else if (byte < 0x20 || byte == 0x7F) {
          utf8_left_ = 0;
          Control(byte);
        } else {
          utf8_left_ = 0;
          Put(byte);
        }
        break;
      case State::kEscape:
        if (byte == '[') {
          // Parameters and marker must be cleared here, or those of the previous sequence would
          // leak into this one.
          params_.clear();
          private_marker_ = 0;
          state_ = State::kCsi;
        } else if (byte == ']' || byte == 'P' || byte == '_' || byte == '^') {
          state_ = State::kString;
        } else if (byte == '(' || byte == ')' || byte == '*' || byte == '+' || byte == '#') {
          state_ = State::kCharset;
        } else {
          // The state is set before the call because Escape may replace the whole object, on 'c'.
          state_ = State::kGround;
          Escape(byte);
        }
        break;
      case State::kCharset:
        // The byte naming the character set is swallowed; otherwise the B of ESC ( B would be
        // drawn as text.
        state_ = State::kGround;
        break;
      case State::kCsi:
        if (byte >= 0x40 && byte <= 0x7E) {
          state_ = State::kGround;
          ControlSequence(byte);
        } else if (byte == '?' || byte == '>' || byte == '<' || byte == '=') {
          private_marker_ = static_cast<char>(byte);
        } else if (byte >= 0x20 && byte < 0x30) {
          private_marker_ = static_cast<char>(byte);  // an intermediate: not a plain sequence
        } else {
          params_ += static_cast<char>(byte);
        }
        break;
      case State::kString:
        if (byte == 0x07) state_ = State::kGround;
        // A string ends at BEL or at ESC followed by a backslash. An ESC followed by another byte
        // leaves the parser inside the string.
        if (byte == 0x1B) state_ = State::kStringEscape;
        break;
      case State::kStringEscape:
        state_ = byte == '\\' ? State::kGround : State::kString;
        break;
    }
  }
}

void TerminalScreen::Put(char32_t ch) {
  // The wrap is delayed until the next character arrives, so filling the last column, even of the
  // bottom row, does not scroll by itself.
  if (wrap_pending_) {
    wrap_pending_ = false;
    column_ = 0;
    LineFeed();
  }
  ScreenCell* line = &cells_[row_ * kColumns];
  // Insert mode moves the rest of the line one cell right, dropping its last cell. The copy runs
  // backward because the ranges overlap.
  if (insert_mode_) std::copy_backward(line + column_, line + kColumns - 1, line + kColumns);
  line[column_] = {ch, look_};
  last_ = ch;
  if (column_ == kColumns - 1) {
    wrap_pending_ = true;
  } else {
    ++column_;
  }
}

void TerminalScreen::Control(std::uint8_t byte) {
  switch (byte) {
    case '\r':
      column_ = 0;
      wrap_pending_ = false;
      break;
    case '\n':
    case 0x0B:
    case 0x0C:
      LineFeed();
      wrap_pending_ = false;
      break;
    case '\b':
      if (column_ > 0) --column_;
      wrap_pending_ = false;
      break;
    case '\t':
      // Stops are every eight columns: from column 5 to 8, from column 8 to 16, and no further
      // than the last column.
      column_ = std::min(kColumns - 1, (column_ / 8 + 1) * 8);
      break;
    default:
      break;  // the bell and the character set shifts show nothing
  }
}

void TerminalScreen::LineFeed() {
  // Only the bottom margin scrolls. A cursor below the margins moves down to the last row and then
  // stays there.
  if (row_ == bottom_) {
    Scroll(top_, bottom_, 1);
  } else if (row_ < kRows - 1) {
    ++row_;
  }
}

void TerminalScreen::ReverseLineFeed() {
  if (row_ == top_) {
    Scroll(top_, bottom_, -1);
  } else if (row_ > 0) {
    --row_;
  }
}

// Positive n moves rows first to last up, negative n moves them down; vacated rows are blanked.
// With first 0, last 4 and n 2, rows 2 to 4 land on 0 to 2 and rows 3 and 4 become blank. A larger
// n is cut to the height, which blanks the whole range.
void TerminalScreen::Scroll(int first, int last, int n) {
  const int rows = last - first + 1;
  if (rows <= 0 || n == 0) return;
  auto row = [this](int r) { return cells_.begin() + r * kColumns; };
  const int moved = std::min(std::abs(n), rows);
  if (n > 0) {
    std::copy(row(first + moved), row(last + 1), row(first));
    std::fill(row(last + 1 - moved), row(last + 1), Blank());
  } else {
    std::copy_backward(row(first), row(last + 1 - moved), row(last + 1));
    std::fill(row(first), row(first + moved), Blank());
  }
}

void TerminalScreen::Escape(std::uint8_t final_byte) {
  wrap_pending_ = false;
  switch (final_byte) {
    case 'D':
      LineFeed();
      break;
    case 'E':
      column_ = 0;
      LineFeed();
      break;
    case 'M':
      ReverseLineFeed();
      break;
    case '7':
      saved_row_ = row_;
      saved_column_ = column_;
      break;
    case '8':
      row_ = saved_row_;
      column_ = saved_column_;
      break;
    case 'c':
      *this = TerminalScreen{};
      break;
    default:
      break;  // keypad modes and the like change no cell
  }
}

// Finds the i-th parameter, counting from 0, and returns `otherwise` if it is absent, empty or not
// all digits. With "5;;7", Param(1, 9) is 9 and Param(2, 0) is 7.
int TerminalScreen::Param(std::size_t i, int otherwise) const {
  std::size_t start = 0;
  for (std::size_t n = 0; n < i; ++n) {
    start = params_.find(';', start);
    if (start == std::string::npos) return otherwise;
    ++start;
  }
  const std::size_t end = std::min(params_.find(';', start), params_.size());
  if (end == start) return otherwise;
  int value = 0;
  for (std::size_t k = start; k < end; ++k) {
    if (params_[k] < '0' || params_[k] > '9') return otherwise;
    value = value * 10 + (params_[k] - '0');
  }
  return value;
}

// Cell indexes, with `to` excluded. The cursor stays where it is.
void TerminalScreen::Erase(int from, int to) {
  std::fill(cells_.begin() + from, cells_.begin() + to, Blank());
}

void TerminalScreen::ControlSequence(std::uint8_t final_byte) {
  if (private_marker_ == '?') {
    // The alternate screen starts cleared.
    if ((final_byte == 'h' || final_byte == 'l') && Param(0, 0) == 1049) Erase(0, kRows * kColumns);
    return;
  }
  if (private_marker_ != 0) return;  // keyboard protocols, window reports
  // A count of 0 means 1, as does a missing one.
  const int n = std::max(1, Param(0, 1));
  const int here = row_ * kColumns + column_;
  ScreenCell* line = &cells_[row_ * kColumns];
  switch (final_byte) {
    case 'H':
    case 'f':
      row_ = std::clamp(Param(0, 1), 1, kRows) - 1;
      column_ = std::clamp(Param(1, 1), 1, kColumns) - 1;
      break;
    case 'A':
      row_ = std::max(0, row_ - n);
      break;
    case 'B':
      row_ = std::min(kRows - 1, row_ + n);
      break;
    case 'C':
      column_ = std::min(kColumns - 1, column_ + n);
      break;
    case 'D':
      column_ = std::max(0, column_ - n);
      break;
    case 'G':
    case '`':
      column_ = std::clamp(Param(0, 1), 1, kColumns) - 1;
      break;
    case 'd':
      row_ = std::clamp(Param(0, 1), 1, kRows) - 1;
      break;
    case 'K':
      switch (Param(0, 0)) {
        case 0:
          Erase(here, (row_ + 1) * kColumns);
          break;
        case 1:
          // The cell under the cursor is erased too, hence the + 1.
          Erase(row_ * kColumns, here + 1);
          break;
        default:
          Erase(row_ * kColumns, (row_ + 1) * kColumns);
          break;
      }
      break;
    case 'J':
      switch (Param(0, 0)) {
        case 0:
          Erase(here, kRows * kColumns);
          break;
        case 1:
          Erase(0, here + 1);
          break;
        default:
          Erase(0, kRows * kColumns);
          break;
      }
      break;
    case 'X':
      Erase(here, std::min(here + n, (row_ + 1) * kColumns));
      break;
    case '@': {
      // Cells that still fit after the shift. On a line of 10 columns with the cursor at 6 and n
      // 2, cells 6 and 7 move to 8 and 9, then 6 and 7 are blanked; what stood in 8 and 9 is lost.
      const int moved = std::max(0, kColumns - column_ - n);
      std::copy_backward(line + column_, line + column_ + moved, line + kColumns);
      std::fill(line + column_, line + std::min(kColumns, column_ + n), Blank());
      break;
    }
    case 'P': {
      const int deleted = std::min(n, kColumns - column_);
      std::copy(line + column_ + deleted, line + kColumns, line + column_);
      std::fill(line + kColumns - deleted, line + kColumns, Blank());
      break;
    }
    case 'b':
      for (int i = 0; i < n; ++i) Put(last_);
      // Returns early to keep the pending wrap that Put may just have set; the reset at the end
      // would lose it.
      return;
    case 'r':
      // Margins are accepted only if the top lies above the bottom, so "5;5" changes nothing. With
      // no parameters the region is the whole screen again.
      if (Param(0, 1) < Param(1, kRows)) {
        top_ = std::clamp(Param(0, 1), 1, kRows) - 1;
        bottom_ = std::clamp(Param(1, kRows), 1, kRows) - 1;
        row_ = 0;
        column_ = 0;
      }
      break;
    case 'S':
      Scroll(top_, bottom_, n);
      break;
    case 'T':
      Scroll(top_, bottom_, -n);
      break;
    case 'L':
      // Inserting lines scrolls only from the cursor's row to the bottom margin. Outside the
      // margins no row moves.
      if (row_ >= top_ && row_ <= bottom_) Scroll(row_, bottom_, -n);
      column_ = 0;
      break;
    case 'M':
      if (row_ >= top_ && row_ <= bottom_) Scroll(row_, bottom_, n);
      column_ = 0;
      break;
    case 'h':
    case 'l':
      if (Param(0, 0) == 4) insert_mode_ = final_byte == 'h';
      return;
    case 'm':
      SelectGraphicRendition();
      return;
    default:
      return;  // reports and the like change no cell
  }
  wrap_pending_ = false;
}

// Codes apply from left to right onto the current look, so "0;1;31" first resets it, then leaves
// bold with foreground 2.
void TerminalScreen::SelectGraphicRendition() {
  // The attributes each code switches on or off.
  static constexpr struct {
    int code;
    std::uint32_t on, off;
  } kAttributes[] = {{1, kBold, 0},       {2, kDim, 0},          {3, kItalic, 0},
                     {4, kUnderline, 0},  {5, kBlink, 0},        {7, kReverse, 0},
                     {8, kInvisible, 0},  {22, 0, kBold | kDim}, {23, 0, kItalic},
                     {24, 0, kUnderline}, {25, 0, kBlink},       {27, 0, kReverse},
                     {28, 0, kInvisible}};
  auto set_colour = [this](std::uint32_t value, bool background) {
    if (background) {
      look_ = (look_ & ~kBackgroundMask) | (value << kBackgroundShift);
    } else {
      look_ = (look_ & ~kForegroundMask) | value;
    }
  };
  if (params_.empty()) {
    look_ = 0;
    return;
  }
  const std::size_t count =
      static_cast<std::size_t>(std::count(params_.begin(), params_.end(), ';')) + 1;
  for (std::size_t i = 0; i < count; ++i) {
    const int p = Param(i, 0);
    if (p == 0) look_ = 0;
    for (const auto& a : kAttributes) {
      // Code 22 clears bold and dim together, as neither has an off code of its own in the table.
      if (a.code == p) look_ = (look_ | a.on) & ~a.off;
    }
    // Colour n is kept as n + 1; 0 is the terminal's own.
    if (p >= 30 && p <= 37) set_colour(static_cast<std::uint32_t>(p - 30 + 1), false);
    if (p >= 40 && p <= 47) set_colour(static_cast<std::uint32_t>(p - 40 + 1), true);
    if (p >= 90 && p <= 97) set_colour(static_cast<std::uint32_t>(p - 90 + 8 + 1), false);
    if (p >= 100 && p <= 107) set_colour(static_cast<std::uint32_t>(p - 100 + 8 + 1), true);
    if (p == 39) set_colour(0, false);
    if (p == 49) set_colour(0, true);
    if (p == 38 || p == 48) {
      if (Param(i + 1, 0) == 5) {
        set_colour(static_cast<std::uint32_t>((Param(i + 2, 0) & 0xFF) + 1), p == 48);
        // Skips the 5 and the colour number, which would otherwise be read as codes: the tail of
        // "38;5;1" would switch on blink and bold.
        i += 2;
      } else if (Param(i + 1, 0) == 2) {
        i += 4;  // direct colours: curses sends none with this terminal type
      }
    }
  }
}

}  // namespace bench
