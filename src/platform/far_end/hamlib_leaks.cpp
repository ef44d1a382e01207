// What the leak checker of a sanitized build is told about libhamlib. The
// checker reads it from the program itself when the program starts, so this
// file is linked into every program that drives Hamlib rigs, whether it
// makes them in process (the tests) or through the Hamlib module, which is
// loaded later.
//
// libhamlib 4.5's network model gives its capabilities new tables of tones
// on every open without freeing the old ones: a rig opened again after its
// daemon came back leaks them inside the library. Leaks of our own are
// still reported.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libhamlib.so\n";
}
#endif
