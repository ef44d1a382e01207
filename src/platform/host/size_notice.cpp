/*
 * Wraps text greedily and builds the notice from two separately wrapped sentences, so the second
 * starts on a fresh line; the joined list is then cut from the end to the terminal's height.
 */
#include "platform/host/size_notice.h"

#include <cstddef>
#include <utility>

#include "platform/video.h"

namespace platform {

std::vector<std::wstring> WrapWords(std::wstring_view text, int width) {
  std::vector<std::wstring> lines;
  // At width 0 the cutting loop below would remove nothing and never end.
  if (width < 1) return lines;
  const std::size_t most = static_cast<std::size_t>(width);
  std::wstring line;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == L' ') {
      ++at;
      continue;
    }
    std::size_t end = text.find(L' ', at);
    if (end == std::wstring_view::npos) end = text.size();
    std::wstring_view word = text.substr(at, end - at);
    at = end;
    // The 1 is the blank put back between words: at width 10, "abcd" and "efghi" fill a line
    // exactly.
    if (!line.empty() && line.size() + 1 + word.size() <= most) {
      line.append(1, L' ').append(word);
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    line.clear();
    // A word wider than the terminal: as much as a line holds, the rest on the next.
    while (word.size() > most) {
      lines.emplace_back(word.substr(0, most));
      word.remove_prefix(most);
    }
    // Never empty here, and left open for the next words: 25 characters at width 10 give two full
    // lines and an open 5.
    line = word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::wstring> SizeNoticeLines(int columns, int rows) {
  const std::wstring size = L"Kestrel needs a terminal of at least " +
                            std::to_wstring(kScreenColumns) + L"\u00D7" +
                            std::to_wstring(kScreenRows) + L"; this one is " +
                            std::to_wstring(columns) + L"\u00D7" + std::to_wstring(rows) + L".";
  std::vector<std::wstring> lines = WrapWords(size, columns);
  for (std::wstring& line : WrapWords(L"Enlarge it to go on, or press Ctrl-C to quit.", columns)) {
    lines.push_back(std::move(line));
  }
  // A negative height would become huge in the cast; it cuts nothing.
  if (rows >= 0 && lines.size() > static_cast<std::size_t>(rows)) {
    lines.resize(static_cast<std::size_t>(rows));
  }
  return lines;
}

}  // namespace platform
