#!/usr/bin/env bash
# kestrel-stm tune against a Kestrel serving KESTREL_RIGCTLD in a real
# terminal, in front of the simulated receiver and of Hamlib's dummy rig
# (hamlib:1): the tool tunes through the program's rigctld server, reads
# back what the receiver reported, and the status bar follows. The simulated
# receiver has no S-meter, so the tool shows none; a mode the receiver lacks
# is refused with exit code 1.
# Usage: stm_tune_test.sh BUILD_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_lib.sh"
. "$(dirname "$0")/rigctld_lib.sh"

stm() { "$build/kestrel-stm" tune "$@" --rig "rigctld:127.0.0.1:$port" 2>"$work/stm.err"; }
expect_tune() {
  local want=$1 got
  shift
  got=$(stm "$@") || fail "kestrel-stm tune $* ended $?: $(cat "$work/stm.err")"
  [ "$got" = "$want" ] || fail "kestrel-stm tune $* said '$got', not '$want'"
}

# The tmux server, which holds the environment the Kestrels are started with.
tmux_ new-session -d -s server "sleep 600"

for line in sim hamlib:1:/dev/null; do
  pane="kestrel-${line%%:*}"
  start_kestrel_serving "$line"

  expect_tune "9420.000 kHz  AM  Wide 6000 Hz" 9420 --mode am --bandwidth wide
  wait_for_status "|Freq   9420.00|"
  wait_for_status "|Mode AM  |Band Wide |"

  expect_tune "7120.000 kHz  USB  Narr 500 Hz" 7120 --mode usb --bandwidth narr
  wait_for_status "|Freq   7120.00|"
  wait_for_status "|Mode USB |Band Narr |"

  exit_kestrel
done

# A mode the dummy rig behind Kestrel lacks.
pane=kestrel-fax
start_kestrel_serving hamlib:1:/dev/null
status=0
stm 9420 --mode fax >/dev/null || status=$?
[ "$status" = 1 ] || fail "tune --mode fax ended $status"
grep -q "^kestrel-stm: rigctld:127.0.0.1:$port: " "$work/stm.err" ||
  fail "tune --mode fax said: $(cat "$work/stm.err")"
echo "PASS"
