// The bytes the program holds on the heap, counted exactly: what every
// operator new of the test binary asked for and its operator delete has not
// given back (under the address sanitizer, the sanitizer's own count of the
// same). A measure that depends on how the heap happens to be cut up, as
// glibc's mallinfo2 does, moves by a few chunks from day to day while the
// program keeps the same; this one moves only when the program keeps more.
// Memory that C libraries take with malloc directly is not counted.
#pragma once

#include <cstddef>

namespace kestrel_test {

std::size_t HeapInUse();

}  // namespace kestrel_test
