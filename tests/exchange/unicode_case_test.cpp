#include "exchange/unicode_case.h"

#include <gtest/gtest.h>

namespace exchange {
namespace {

TEST(UnicodeCaseTest, CapitalsFoldToTheirSmallLettersAndAccentsStay) {
  const struct {
    char32_t capital;
    char32_t folded;
  } cases[] = {
      {U'A', U'a'},           {U'a', U'a'}, {U'@', U'@'}, {U'\u00C1', U'\u00E1'},  // Á
      {U'\u00C9', U'\u00E9'},                                                      // É
      {U'\u00D7', U'\u00D7'},  // the multiplication sign between the Latin-1 capitals
      {U'\u00DF', U'\u00DF'},  // ß: its folding is two letters
      {U'\u00B5', U'\u03BC'},  // the micro sign is the Greek mu
      {U'\u0141', U'\u0142'},  // Ł
      {U'\u0178', U'\u00FF'},  // Ÿ
      {U'\u017F', U's'},       // long s
      {U'\u0130', U'\u0130'},  // the dotted capital I keeps its dot
      {U'\u0218', U'\u0219'},  // Ș, Romanian
      {U'\u018F', U'\u0259'},  // Ə, Azerbaijani
      {U'\u0391', U'\u03B1'},  // Α
      {U'\u03A3', U'\u03C3'},  // Σ
      {U'\u03C2', U'\u03C3'},  // final ς
      {U'\u0386', U'\u03AC'},  // Ά
      {U'\u0401', U'\u0451'},  // Ё
      {U'\u0414', U'\u0434'},  // Д
      {U'\u0490', U'\u0491'},  // Ґ, Ukrainian
      {U'\u04C0', U'\u04CF'},  // Ӏ
      // The last capital of each run, and the letter after it.
      {U'\u00DE', U'\u00FE'},  // Þ
      {U'\u00FE', U'\u00FE'},  // þ
      {U'\u03A1', U'\u03C1'},  // Ρ
      {U'\u03A2', U'\u03A2'},  // unassigned, between Ρ and Σ
      {U'\u03AB', U'\u03CB'},  // Ϋ
      {U'\u03AC', U'\u03AC'},  // ά
      {U'\u040F', U'\u045F'},  // Џ
      {U'\u042F', U'\u044F'},  // Я
      {U'\u0430', U'\u0430'},  // а
      {U'\u052E', U'\u052F'},  // Ԯ, the last capital of the Cyrillic Supplement
      {U'\u052F', U'\u052F'},  // ԯ
      {U'\u1E9E', U'\u1E9E'},  // beyond the blocks folded
      {U'\u5317', U'\u5317'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FoldCase(c.capital), c.folded) << std::hex << static_cast<unsigned>(c.capital);
  }
}

TEST(UnicodeCaseTest, APartStandsInATextWhateverTheCaseOfEither) {
  const struct {
    std::string_view text;
    std::string_view part;
    bool contains;
  } cases[] = {
      {"R\u00E1dio Tupi", "R\u00C1DIO", true},
      {"Radio Tupi", "R\u00C1DIO", false},  // an accent is not folded away
      {"R\u00E1dio Tupi", "RADIO", false},
      {"Liban\u00E9 Libre", "LIBAN\u00C9", true},
      {"LIBAN\u00C9", "liban\u00E9", true},
      {"\u0395\u03A1\u03A4 \u0391\u03B8\u03AE\u03BD\u03B1", "\u03B1\u03B8\u03AE\u03BD\u03B1", true},
      {"\u039B\u039F\u0393\u039F\u03A3", "\u03BB\u03BF\u03B3\u03BF\u03C2", true},  // Σ and ς
      {"\u0420\u0430\u0434\u0438\u043E \u0420\u043E\u0441\u0441\u0438\u0438",
       "\u0420\u0410\u0414\u0418\u041E", true},
      {"Stra\u00DFe", "STRASSE", false},
      {"bbc world", "BBC", true},
      {"anything", "", true},
      {"", "x", false},
      // A byte that is no UTF-8 matches only itself, never a character.
      {"Caf\xE9", "CAF\xE9", true},
      {"Caf\xE9", "CAF\u00C9", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ContainsFoldingCase(c.text, c.part), c.contains) << c.text << " / " << c.part;
  }
}

}  // namespace
}  // namespace exchange
