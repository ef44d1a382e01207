// The notice shown instead of the page while the terminal is smaller than
// 80 x 25: the size needed, the size there is, and how to go on or quit, as
// lines that fit the terminal. Lines break between words; only a word wider
// than the whole terminal is cut. A pure function of the terminal's size.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// `text` in lines of at most `width` characters, broken at blanks (the
// blanks where a line breaks are dropped); a word longer than `width` is cut
// into pieces of `width`. No lines for an empty text or a width below 1.
std::vector<std::wstring> WrapWords(std::wstring_view text, int width);

// The notice for a terminal of `columns` x `rows`: the size sentence, then
// on a line of its own the way on; at most `rows` lines of at most `columns`.
std::vector<std::wstring> SizeNoticeLines(int columns, int rows);

}  // namespace platform
