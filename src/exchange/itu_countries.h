// The country names of the ITU country codes that broadcast schedules use
// ("G" United Kingdom, "D" Germany, "HOL" Netherlands, "ALS" Alaska): the
// Country a station imported from a schedule is given. Every name fits a
// Station's Country (18 characters) and is plain ASCII.
#pragma once

#include <span>
#include <string_view>

namespace exchange {

struct ItuCountry {
  std::string_view code;
  std::string_view name;
};

// The country of `code` (compared exactly, codes are capitals); "" when the
// table has none.
std::string_view CountryOfItu(std::string_view code);

// The whole table, in code order.
std::span<const ItuCountry> ItuCountries();

}  // namespace exchange
