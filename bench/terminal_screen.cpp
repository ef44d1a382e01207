#include "terminal_screen.h"

#include <algorithm>

namespace bench {
namespace {

constexpr std::uint32_t kBold = 1u << 20, kUnderline = 1u << 21, kBlink = 1u << 22,
                        kReverse = 1u << 23, kDim = 1u << 24, kItalic = 1u << 25,
                        kInvisible = 1u << 26;
constexpr int kBackgroundShift = 9;
constexpr std::uint32_t kForegroundMask = 0x1FFu, kBackgroundMask = 0x1FFu << kBackgroundShift;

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

std::string TerminalScreen::Row(int row) const {
  std::string text;
  for (int c = 0; c < kColumns; ++c) AppendUtf8(text, cells_[(row - 1) * kColumns + c].ch);
  return text;
}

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

void TerminalScreen::Feed(std::string_view bytes) {
  for (const char ch : bytes) {
    const auto byte = static_cast<std::uint8_t>(ch);
    switch (state_) {
      case State::kGround:
        if (utf8_left_ > 0 && (byte & 0xC0) == 0x80) {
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
          params_.clear();
          private_marker_ = 0;
          state_ = State::kCsi;
        } else if (byte == ']' || byte == 'P' || byte == '_' || byte == '^') {
          state_ = State::kString;
        } else if (byte == '(' || byte == ')' || byte == '*' || byte == '+' || byte == '#') {
          state_ = State::kCharset;
        } else {
          state_ = State::kGround;
          Escape(byte);
        }
        break;
      case State::kCharset:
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
        if (byte == 0x1B) state_ = State::kStringEscape;
        break;
      case State::kStringEscape:
        state_ = byte == '\\' ? State::kGround : State::kString;
        break;
    }
  }
}

void TerminalScreen::Put(char32_t ch) {
  if (wrap_pending_) {
    wrap_pending_ = false;
    column_ = 0;
    if (row_ < kRows - 1) ++row_;
  }
  ScreenCell* line = &cells_[row_ * kColumns];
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
      if (row_ < kRows - 1) ++row_;
      wrap_pending_ = false;
      break;
    case '\b':
      if (column_ > 0) --column_;
      wrap_pending_ = false;
      break;
    case '\t':
      column_ = std::min(kColumns - 1, (column_ / 8 + 1) * 8);
      break;
    default:
      break;  // the bell and the character set shifts show nothing
  }
}

void TerminalScreen::Escape(std::uint8_t final_byte) {
  switch (final_byte) {
    case '7':
      saved_row_ = row_;
      saved_column_ = column_;
      break;
    case '8':
      row_ = saved_row_;
      column_ = saved_column_;
      wrap_pending_ = false;
      break;
    case 'c':
      *this = TerminalScreen{};
      break;
    default:
      break;  // keypad modes, index and the like: scrolling never happens here
  }
}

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
      return;
    case 'h':
    case 'l':
      if (Param(0, 0) == 4) insert_mode_ = final_byte == 'h';
      return;
    case 'm':
      SelectGraphicRendition();
      return;
    default:
      return;  // scrolling regions and reports change no cell here
  }
  wrap_pending_ = false;
}

void TerminalScreen::SelectGraphicRendition() {
  if (params_.empty()) {
    look_ = 0;
    return;
  }
  const std::size_t count =
      static_cast<std::size_t>(std::count(params_.begin(), params_.end(), ';')) + 1;
  for (std::size_t i = 0; i < count; ++i) {
    const int p = Param(i, 0);
    auto set_colour = [&](int colour, bool background) {
      const std::uint32_t value = static_cast<std::uint32_t>(colour + 1);
      if (background) {
        look_ = (look_ & ~kBackgroundMask) | (value << kBackgroundShift);
      } else {
        look_ = (look_ & ~kForegroundMask) | value;
      }
    };
    if (p == 0) {
      look_ = 0;
    } else if (p == 1) {
      look_ |= kBold;
    } else if (p == 2) {
      look_ |= kDim;
    } else if (p == 3) {
      look_ |= kItalic;
    } else if (p == 4) {
      look_ |= kUnderline;
    } else if (p == 5) {
      look_ |= kBlink;
    } else if (p == 7) {
      look_ |= kReverse;
    } else if (p == 8) {
      look_ |= kInvisible;
    } else if (p == 22) {
      look_ &= ~(kBold | kDim);
    } else if (p == 23) {
      look_ &= ~kItalic;
    } else if (p == 24) {
      look_ &= ~kUnderline;
    } else if (p == 25) {
      look_ &= ~kBlink;
    } else if (p == 27) {
      look_ &= ~kReverse;
    } else if (p == 28) {
      look_ &= ~kInvisible;
    } else if (p >= 30 && p <= 37) {
      set_colour(p - 30, false);
    } else if (p >= 40 && p <= 47) {
      set_colour(p - 40, true);
    } else if (p >= 90 && p <= 97) {
      set_colour(p - 90 + 8, false);
    } else if (p >= 100 && p <= 107) {
      set_colour(p - 100 + 8, true);
    } else if (p == 39) {
      look_ &= ~kForegroundMask;
    } else if (p == 49) {
      look_ &= ~kBackgroundMask;
    } else if (p == 38 || p == 48) {
      if (Param(i + 1, 0) == 5) {
        set_colour(Param(i + 2, 0) & 0xFF, p == 48);
        i += 2;
      } else if (Param(i + 1, 0) == 2) {
        i += 4;  // direct colours: curses sends none with this terminal type
      }
    }
  }
}

}  // namespace bench
