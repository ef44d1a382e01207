// How kestrel-stm speaks to a terminal: every problem one line on standard
// error, "kestrel-stm: WHERE: WHAT"; station text (code page 437) as the
// program shows it, every byte as its glyph; paths, arguments and the rest
// as printable UTF-8, any other byte as its glyph. No byte of a file or an
// argument reaches the terminal as a control.
#pragma once

#include <string>
#include <string_view>

namespace kestrel_stm {

// One line on standard error ("kestrel-stm: WHAT" when `where` is empty);
// station text in `where` or `what` is already StationText.
void Problem(std::string_view where, std::string_view what);

// A station's name, country or a schedule's text, as the program shows it.
std::string StationText(std::string_view cp437);

// A path or an argument of the host, for standard output.
std::string HostText(std::string_view text);

}  // namespace kestrel_stm
