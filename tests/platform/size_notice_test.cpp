/*
 * Checks the text shown when the terminal is too small, at two levels: SizeNoticeLines takes a
 * size in columns and rows and must give exactly the lines that fit, and WrapWords takes one
 * string and a width. Both tests compare the whole result with a table, so a changed word or break
 * shows up as a differing line, and SCOPED_TRACE names the case.
 */
#include "platform/host/size_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using Lines = std::vector<std::wstring>;

// The notice on terminals of every narrow width: lines break between words,
// so "80×25;" and the size there is are never split, and no line is wider
// than the terminal.
TEST(SizeNotice, BreaksBetweenWordsAtEveryWidth) {
  struct Case {
    int columns, rows;
    Lines expected;
  };
  // The height cuts from the end: at 20×5 the words after "go on," are dropped. A word longer than
  // the line starts on a line of its own and is cut at the width, so at 6 columns "terminal" gives
  // "termin" and "al", and "of" then joins "al".
  const Case cases[] = {
      {79,
       25,
       {L"Kestrel needs a terminal of at least 80\u00D725; this one is 79\u00D725.",
        L"Enlarge it to go on, or press Ctrl-C to quit."}},
      {80,
       24,
       {L"Kestrel needs a terminal of at least 80\u00D725; this one is 80\u00D724.",
        L"Enlarge it to go on, or press Ctrl-C to quit."}},
      // Here a wrap at the last column would cut "80×25" after "80×".
      {40,
       25,
       {L"Kestrel needs a terminal of at least", L"80\u00D725; this one is 40\u00D725.",
        L"Enlarge it to go on, or press Ctrl-C to", L"quit."}},
      {38,
       10,
       {L"Kestrel needs a terminal of at least", L"80\u00D725; this one is 38\u00D710.",
        L"Enlarge it to go on, or press Ctrl-C", L"to quit."}},
      {20,
       5,
       {L"Kestrel needs a", L"terminal of at least", L"80\u00D725; this one is", L"20\u00D75.",
        L"Enlarge it to go on,"}},
      {6, 25, {L"Kestre", L"l",           L"needs", L"a",      L"termin",     L"al of",  L"at",
               L"least",  L"80\u00D725;", L"this",  L"one is", L"6\u00D725.", L"Enlarg", L"e it",
               L"to go",  L"on, or",      L"press", L"Ctrl-C", L"to",         L"quit."}},
      {1, 2, {L"K", L"e"}},
      {0, 25, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
    const Lines lines = SizeNoticeLines(c.columns, c.rows);
    EXPECT_EQ(lines, c.expected);
    for (const std::wstring& line : lines) {
      EXPECT_LE(static_cast<int>(line.size()), c.columns);
      EXPECT_FALSE(line.empty());
    }
  }
}

TEST(SizeNotice, WrapWordsDropsTheBlanksWhereItBreaks) {
  struct Case {
    std::wstring text;
    int width;
    Lines expected;
  };
  // A line may fill the width exactly: "one two" stays whole at 7 and breaks at 6. Width 0 gives
  // no lines, since not even one character would fit.
  const Case cases[] = {
      {L"", 10, {}},
      {L"   ", 10, {}},
      {L"one", 3, {L"one"}},
      {L"one two", 7, {L"one two"}},
      {L"one two", 6, {L"one", L"two"}},
      {L"  one   two  ", 20, {L"one two"}},
      {L"abcdefgh ij", 3, {L"abc", L"def", L"gh", L"ij"}},
      {L"one two", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()) + " in " + std::to_string(c.width));
    EXPECT_EQ(WrapWords(c.text, c.width), c.expected);
  }
}

}  // namespace
}  // namespace platform
