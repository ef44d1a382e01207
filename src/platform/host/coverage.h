// Coverage counts for processes that end without the C library's exit
// handlers. A build with coverage counters (KESTREL_COVERAGE) writes them
// when a process exits normally; one that ends by _exit or a signal would
// lose them. FlushCoverage() writes the counts gathered so far and starts
// counting anew, so that a later flush or the normal exit adds only what
// came after. In every other build it does nothing.
#pragma once

#ifdef KESTREL_COVERAGE
extern "C" void __gcov_dump(void);
extern "C" void __gcov_reset(void);
#endif

namespace platform {

inline void FlushCoverage() {
#ifdef KESTREL_COVERAGE
  __gcov_dump();
  __gcov_reset();
#endif
}

}  // namespace platform
