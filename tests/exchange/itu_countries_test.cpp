/*
 * Checks the table that turns ITU country codes into names. Lookup is exact and minds case, and an
 * unknown or empty code gives an empty name.
 */
#include "exchange/itu_countries.h"

#include <gtest/gtest.h>

#include "stations/station.h"

namespace exchange {
namespace {

TEST(ItuCountriesTest, CodesGiveTheirCountries) {
  const struct {
    std::string_view code, country;
  } cases[] = {
      {"G", "United Kingdom"},
      {"D", "Germany"},
      {"USA", "United States"},
      {"HOL", "Netherlands"},
      {"ALS", "Alaska"},
      {"MRA", "Northern Marianas"},
      {"B", "Brazil"},
      {"CLN", "Sri Lanka"},
      {"ZWE", "Zimbabwe"},
      {"ABW", "Aruba"},
      {"XYZ", ""},
      {"g", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CountryOfItu(c.code), c.country) << c.code;
}

TEST(ItuCountriesTest, TheTableIsInCodeOrderAndEveryNameFitsAStationsCountry) {
  const auto table = ItuCountries();
  // On an empty table the loop below would check nothing and pass.
  ASSERT_GT(table.size(), 150u);
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (i > 0) {
      // Strictly less, so a code listed twice fails too.
      EXPECT_LT(table[i - 1].code, table[i].code) << table[i].code;
    }
    EXPECT_LE(table[i].name.size(), stations::Station::kCountryCapacity) << table[i].name;
    // A byte above ASCII fails whether char is signed or not.
    for (char c : table[i].name) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << table[i].name;
  }
}

}  // namespace
}  // namespace exchange
