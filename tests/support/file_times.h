// A file given a last-modified time for a test that reads it back through the
// program: a directory list, the Load Data window.
#pragma once

#include <string>

namespace kestrel_test {

// Gives `path` a last-modified (and last-read) local time, so that stat()
// reads that time. Under faketime, which shifts every time stat() reads by
// its offset from the real clock, the time written is shifted the other way.
// False when the time could not be set.
bool SetLocalModified(const std::string& path, int year, int month, int day, int hour,
                      int minute);

}  // namespace kestrel_test
