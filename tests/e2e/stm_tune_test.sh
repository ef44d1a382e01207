#!/usr/bin/env bash
# kestrel-stm tune against a Kestrel serving KESTREL_RIGCTLD in a real
# terminal, in front of the simulated receiver and of Hamlib's dummy rig
# (hamlib:1): the tool tunes through the program's rigctld server, reads
# back what the receiver reported, and the status bar follows. The simulated
# receiver has no S-meter, so the tool shows none and Kestrel answers
# `l STRENGTH` with RPRT -11; the dummy rig's S-meter (which moves on its
# own) reaches the tool and Hamlib's own rigctl through Kestrel.
# `kestrel-stm log` through Kestrel logs what the receiver is on, with the
# S-meter where there is one. A mode the receiver lacks is refused with exit
# code 1.
# Usage: stm_tune_test.sh BUILD_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_lib.sh"
. "$(dirname "$0")/rigctld_lib.sh"

stm() { "$build/kestrel-stm" tune "$@" --rig "rigctld:127.0.0.1:$port" 2>"$work/stm.err"; }
# The tool's line is `want`, and then the S-meter where the line has one
# (meter=yes): S-units and a bar of 15 cells.
expect_tune() {
  local want=$1 got
  shift
  got=$(stm "$@") || fail "kestrel-stm tune $* ended $?: $(cat "$work/stm.err")"
  if [ "$meter" = yes ]; then
    [[ "$got" =~ ^"$want  "S[0-9](\+[0-9]+)?\ [█▏▎▍▌▋▊▉░]{15}$ ]] ||
      fail "kestrel-stm tune $* said '$got', not '$want' and an S-meter"
  else
    [ "$got" = "$want" ] || fail "kestrel-stm tune $* said '$got', not '$want'"
  fi
}
# What Kestrel's server answers one request line, read over a connection of our own.
ask_server() {
  local answer
  exec 3<>"/dev/tcp/127.0.0.1/$port" || fail "no connection to the server"
  printf '%s\n' "$1" >&3
  read -r -t 10 answer <&3
  exec 3>&-
  echo "$answer"
}

# The tmux server, which holds the environment the Kestrels are started with.
tmux_ new-session -d -s server "sleep 600"

for line in sim hamlib:1:/dev/null; do
  pane="kestrel-${line%%:*}"
  meter=no
  [ "$line" = sim ] || meter=yes
  start_kestrel_serving "$line"

  expect_tune "9420.000 kHz  AM  Wide 6000 Hz" 9420 --mode am --bandwidth wide
  wait_for_status "|Freq   9420.00|"
  wait_for_status "|Mode AM  |Band Wide |"

  expect_tune "7120.000 kHz  USB  Narr 500 Hz" 7120 --mode usb --bandwidth narr
  wait_for_status "|Freq   7120.00|"
  wait_for_status "|Mode USB |Band Narr |"

  # A reception logged through Kestrel: the frequency and mode tuned, and
  # the S-meter where the line has one.
  "$build/kestrel-stm" log --sinpo 45444 --log "$work/receptions.csv" \
    --rig "rigctld:127.0.0.1:$port" >/dev/null 2>"$work/log.err" ||
    fail "kestrel-stm log ended $?: $(cat "$work/log.err")"
  logged=$(tail -n 1 "$work/receptions.csv" | cut -d, -f2-5)
  if [ "$meter" = yes ]; then
    [[ "$logged" =~ ^7120.00,USB,-?[0-9]+,45444$ ]] || fail "logged '$logged'"
  else
    [ "$logged" = "7120.00,USB,,45444" ] || fail "logged '$logged'"
  fi

  strength=$(ask_server "l STRENGTH")
  if [ "$meter" = yes ]; then
    [[ "$strength" =~ ^-?[0-9]+$ ]] || fail "l STRENGTH of the dummy rig was '$strength'"
    strength=$(rigctl -m 2 -r "127.0.0.1:$port" l STRENGTH 2>/dev/null)
    [[ "$strength" =~ ^-?[0-9]+$ ]] || fail "rigctl l STRENGTH through Kestrel said '$strength'"
  else
    [ "$strength" = "RPRT -11" ] || fail "l STRENGTH of the simulated receiver was '$strength'"
  fi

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
