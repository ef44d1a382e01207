#!/usr/bin/env bash
# kestrel-stm follow beside Kestrel, as a listener runs them in two panes:
# Kestrel serving KESTREL_RIGCTLD in front of the simulated receiver and of
# Hamlib's dummy rig (hamlib:1), follow piped on the program's port and the
# program's own station file. Tuning from Select / by Time, follow names
# the station of each frequency as the program tunes it, with the dummy
# rig's S-meter (the simulated receiver has none).
# Usage: stm_follow_kestrel_test.sh BUILD_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_lib.sh"
. "$(dirname "$0")/rigctld_lib.sh"

follow_pid=""
stop_follow() { stop_pid follow_pid; }
trap 'stop_follow; cleanup' EXIT

# Both stations on the air all day, so no answer depends on the clock.
{
  echo "station Beta Voice"
  echo "country Testland"
  for hour in $(seq -w 0 23); do echo "$hour: 7000 9410"; done
  echo "station Radio Alpha"
  echo "country Utopia"
  for hour in $(seq -w 0 23); do echo "$hour: 5000 6000"; done
} | make_stations "$work/STATIONS.STM"

followed() { grep -q -- "$1" "$work/follow.out"; }
wait_followed() {
  poll followed "$1" || fail "follow never wrote: $1; it wrote: $(cat "$work/follow.out" "$work/follow.err")"
}

# The tmux server, which holds the environment the Kestrels are started with.
tmux_ new-session -d -s server "sleep 600"

for line in sim hamlib:1:/dev/null; do
  pane="kestrel-${line%%:*}"
  start_kestrel_serving "$line"
  "$build/kestrel-stm" follow "$work/STATIONS.STM" --every 100 --rig "rigctld:127.0.0.1:$port" \
    >"$work/follow.out" 2>"$work/follow.err" &
  follow_pid=$!
  wait_followed " kHz "

  open_by_time 14
  tmux_ send-keys -t "$pane" Enter
  wait_for_status "|Freq   7000.00|"
  wait_followed "7000.000 kHz .*7000.00 Beta Voice 0000-2400"
  # Down to the other station's row; Enter tunes its cell.
  tmux_ send-keys -t "$pane" Down Down Down Down Enter
  wait_followed "000.000 kHz .*000.00 Radio Alpha 0000-2400"
  tmux_ send-keys -t "$pane" Escape
  wait_gone "Start Time 1400 UTC"
  tmux_ send-keys -t "$pane" Escape
  wait_gone " UTC "

  # The dummy rig's S-meter through Kestrel; the simulated receiver has none.
  if [ "$line" = sim ]; then
    ! grep -q " kHz  [A-Z]*  S[0-9]" "$work/follow.out" || fail "an S-meter of the simulated receiver"
  else
    grep -q "6000.000 kHz  [A-Z]*  S[0-9+]*  6000.00 Radio Alpha" "$work/follow.out" ||
      fail "no S-meter of the dummy rig: $(cat "$work/follow.out")"
  fi
  stop_follow
  exit_kestrel
done
echo "PASS"
