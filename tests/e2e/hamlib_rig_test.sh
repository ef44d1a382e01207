#!/usr/bin/env bash
# A rig behind Hamlib's network model in a real terminal: Kestrel with
# KESTREL_COM1=rigctld:127.0.0.1:PORT against a real rigctld on Hamlib's dummy
# rig, every tuning checked with Hamlib's own client (rigctl): Freq with
# Ctrl-Enter, a cell of Select / by Time, Parameters USB and Narr, and FAX,
# which the dummy lacks (the status bar keeps the rig's real mode, and the
# user is told on stderr after the terminal is given back). rigctld is
# stopped under the program (the menus still work) and started again: the
# next tuning arrives, with the mode and passband the program wants; and
# restarted between two tunings, the first tuning after it arrives. Hamlib's
# own messages never reach the terminal.
# Usage: hamlib_rig_test.sh BUILD_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_lib.sh"
. "$(dirname "$0")/rigctld_lib.sh"

need_hamlib_utils

trap 'stop_rigctld; cleanup' EXIT

# What Hamlib's client says the rig is on.
rig() { rigctl -m 2 -r "127.0.0.1:$port" "$@" 2>/dev/null; }
rig_shows() { [ "$(rig "${@:2}" | paste -sd ' ')" = "$1" ]; }
expect_rig() {
  local want=$1
  shift
  poll rig_shows "$want" "$@" || fail "rigctl $* says '$(rig "$@" | paste -sd ' ')', not '$want'"
}

start_rigctld
rig M AM 8000
rig F 10000000

{
  echo "station Alpha Test"
  echo "country Utopia"
  for hour in $(seq -w 0 23); do echo "$hour: 5000 6000 7000"; done
} | make_stations "$work/STATIONS.STM"

start_kestrel "rigctld:127.0.0.1:$port"
freq="Enter 0 - 456000.00 KHz"

# Freq with Ctrl-Enter: the rig is tuned and the status bar shows what it reports.
fill_entry f "$freq" 7120 C-j
wait_for_status "|Freq   7120.00|Chl 000|    |Mode AM  |Band Inter|"
expect_rig "7120000" f

# A cell of the schedule by time.
open_by_time 14
tmux_ send-keys -t e2e Enter
wait_for_status "|Freq   5000.00|"
expect_rig "5000000" f
tmux_ send-keys -t e2e Escape
wait_gone "Start Time 1400 UTC"
tmux_ send-keys -t e2e Escape
wait_gone " UTC "

# Parameters: USB and the narrow passband (the dummy's 1800 Hz in USB).
set_parameters "(•) AM" "Up Up Tab Down" "(•) USB" "(•) Narr"
wait_for_status "|Mode USB |Band Narr |"
expect_rig "USB 1800" m

# FAX, which the dummy rig does not have: nothing changes on the rig, and
# the status bar keeps saying USB.
set_parameters "(•) USB" "Down Down Down Down" "(•) FAX"
fill_entry f "$freq" 6000 C-j
wait_for_status "|Freq   6000.00|Chl 000|    |Mode USB |Band Narr |"
expect_rig "USB 1800" m

# rigctld goes away: the tuning gets no answer (the status bar stays as "H0"
# blanked it, as with a silent receiver), and the menus still work.
stop_rigctld
tune_unanswered 9410

# Started again, the dummy back in its own FM: the next tuning arrives with
# every setting the program wants, not only the frequency. The rig is looked
# for at most once a second, so the tuning comes more than a second after the
# last look.
start_rigctld 1
sleep 1.2
fill_entry f "$freq" 9500 C-j
wait_for_status "|Freq   9500.00|Chl 000|    |Mode USB |Band Narr |"
expect_rig "9500000 USB 1800" f m

# Restarted between two tunings, nothing sent while it was away: the
# connection is found dead by the next tuning, made again, and the tuning
# carried out on it.
stop_rigctld
start_rigctld 1
fill_entry f "$freq" 9600 C-j
wait_for_status "|Freq   9600.00|Chl 000|    |Mode USB |Band Narr |"
expect_rig "9600000 USB 1800" f m
for text in netrigctl network_open rig_ Hamlib; do
  hidden "$text" || fail "Hamlib wrote to the terminal: $text"
done

leave_kestrel
wait_for "kestrel: rigctld:127.0.0.1:$port: the rig has no FAX mode"
[ "$(screen | grep -c '^kestrel: ')" = 1 ] || fail "more than the one note on stderr"
tmux_ kill-session -t "$pane"
echo "ok"
