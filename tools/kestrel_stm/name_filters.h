// The filter options that import-eibi and the on-air question share:
// --language and --target codes, compared in code page 437 as the entries
// keep them, and --station, a part of a name in Unicode.
#pragma once

#include "exchange/cp437_text.h"
#include "tools/kestrel_stm/command_line.h"

namespace kestrel_stm {

// Adds `given` to the filter's languages, targets or stations; false (and the
// filter untouched) when it is none of the three options.
template <typename Filter>
bool AddNameFilter(const OptionValue& given, Filter& filter) {
  const exchange::SourceEncoding encoding = exchange::DetectEncoding(given.value);
  switch (given.option->id) {
    case OptionId::kLanguage:
      filter.languages.push_back(exchange::ToCp437(given.value, encoding));
      return true;
    case OptionId::kTarget:
      filter.targets.push_back(exchange::ToCp437(given.value, encoding));
      return true;
    case OptionId::kStation:
      filter.stations.push_back(exchange::ToUtf8(given.value, encoding));
      return true;
    default:
      return false;
  }
}

}  // namespace kestrel_stm
