// A client of Kestrel's rigctld server through libhamlib, as a logger or a
// tracker written against Hamlib is: it opens the server with the network
// model twice in one process (Hamlib keeps the time-out the server
// described for every rig it opens after the first), and each time tunes
// and reads back twice, the read following the set at once.
// Usage: rigctl_reopening_client HOST:PORT
// Prints "ok" and ends with 0 when every call succeeded and every read gave
// the frequency just set; otherwise says which call failed and ends with 1.
#include <hamlib/rig.h>

#include <cstdio>
#include <string>

namespace {

bool Check(int status, const char* call, int opening) {
  if (status == RIG_OK) return true;
  std::printf("opening %d: %s: %s (%d)\n", opening, call, rigerror(status), status);
  return false;
}

bool OpenTuneAndRead(const std::string& address, int opening) {
  RIG* rig = rig_init(RIG_MODEL_NETRIGCTL);
  if (rig == nullptr) {
    std::printf("opening %d: rig_init failed\n", opening);
    return false;
  }
  bool good = Check(rig_set_conf(rig, rig_token_lookup(rig, "rig_pathname"), address.c_str()),
                    "rig_set_conf", opening) &&
              Check(rig_open(rig), "rig_open", opening);
  // Every read goes to the server, none is answered from Hamlib's cache.
  rig_set_cache_timeout_ms(rig, HAMLIB_CACHE_ALL, 0);
  for (int step = 0; good && step < 2; ++step) {
    const freq_t wanted = 7100000.0 + 100000.0 * opening + 1000.0 * step;
    good = Check(rig_set_freq(rig, RIG_VFO_CURR, wanted), "rig_set_freq", opening);
    freq_t got = 0;
    good = good && Check(rig_get_freq(rig, RIG_VFO_CURR, &got), "rig_get_freq", opening);
    if (good && got != wanted) {
      std::printf("opening %d: set %.0f Hz, read %.0f Hz\n", opening, wanted, got);
      good = false;
    }
  }
  rig_close(rig);
  rig_cleanup(rig);
  return good;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: rigctl_reopening_client HOST:PORT\n");
    return 2;
  }
  rig_set_debug(RIG_DEBUG_NONE);
  for (int opening = 0; opening < 2; ++opening) {
    if (!OpenTuneAndRead(argv[1], opening)) return 1;
  }
  std::printf("ok\n");
  return 0;
}
