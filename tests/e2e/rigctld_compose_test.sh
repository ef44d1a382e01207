#!/usr/bin/env bash
# Two Kestrels composed in real terminals: B holds the line (the receiver on
# a pseudo-terminal) and serves the rigctld protocol on a free port; A drives
# B through Hamlib's network model (KESTREL_COM1=rigctld:127.0.0.1:PORT).
# What the user does on A reaches B's receiver as B's own commands and shows
# on B's status bar: Freq 7120 with Ctrl-Enter, Parameters USB and Narr,
# then Slow and On, and -Channel- 5. A's status bar shows what B reports,
# Gain, Att and Chl included: B carries each of A's settings out with its
# own half-second wait for its receiver's reply, so A's reply comes after
# A's own wait and is read by A's next status read; a command of A's that
# changes nothing (Parameters confirmed as it is) brings it.
# Usage: rigctld_compose_test.sh BUILD_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_lib.sh"
. "$(dirname "$0")/rigctld_lib.sh"
command -v rigctl >/dev/null || { echo "rigctl (libhamlib-utils) not installed"; exit 77; }

freq="Enter 0 - 456000.00 KHz"
channel="Enter 0 - 199"
start_receiver

# B on the pty receiver, serving; A, not serving, driving B.
pane=b
start_kestrel_serving
tmux_ set-environment -gu KESTREL_RIGCTLD
pane=a
start_kestrel "rigctld:127.0.0.1:$port"

b_status_shows() { pane=b status_shows "$1"; }
wait_for_b_status() { poll b_status_shows "$1" || pane=b fail "B's status bar never showed: $1"; }
rig_f_is() { [ "$(rigctl -m 2 -r "127.0.0.1:$port" f 2>/dev/null)" = "$1" ]; }

# Parameters confirmed as they are on A: B is asked nothing but what it
# reports, and A's status bar shows it. Tried again while B is still busy
# with A's earlier settings and A's bar shows an older reply.
a_reports() {
  tmux_ send-keys -t a p
  poll shows " Control Settings " || return 1
  tmux_ send-keys -t a Enter
  poll hidden " Control Settings " || return 1
  for _ in $(seq 1 20); do
    status_shows "$1" && return 0
    sleep 0.1
  done
  return 1
}
wait_for_a_report() {
  for _ in $(seq 1 15); do
    a_reports "$1" && return 0
  done
  fail "A's status bar never showed: $1"
}

# Freq 7120 on A: B's receiver gets B's own tuning, B's status bar shows it
# and B answers Hamlib's client with it.
fill_entry f "$freq" 7120 C-j
expect_sent "H0F00712000"
wait_for_b_status "|Freq   7120.00|Chl 000|    |Mode AM  |Band Wide |Gain Fast|Att Off|"
poll rig_f_is 7120000 || fail "rigctl f on B says '$(rigctl -m 2 -r "127.0.0.1:$port" f 2>&1)'"
wait_for_a_report "|Freq   7120.00|Chl 000|    |Mode AM  |Band Wide |Gain Fast|Att Off|"

# Parameters USB and Narr on A: one mode and passband for B, its Narr.
set_parameters "(•) AM" "Up Up Tab Down Down" "(•) USB" "(•) Narr"
expect_sent "H0D2B2"
wait_for_b_status "|Freq   7120.00|Chl 000|    |Mode USB |Band Narr |Gain Fast|Att Off|"
wait_for_a_report "|Freq   7120.00|Chl 000|    |Mode USB |Band Narr |Gain Fast|Att Off|"

# Gain Slow and Att On on A: B's gain, then its attenuator.
set_parameters "(•) Fast" "Tab Tab Up Tab Down" "(•) Slow" "(•) On "
expect_sent "H0G0"
expect_sent "H0A1"
wait_for_b_status "|Mode USB |Band Narr |Gain Slow|Att On |"
wait_for_a_report "|Freq   7120.00|Chl 000|    |Mode USB |Band Narr |Gain Slow|Att On |"

# -Channel- 5 on A: B selects the channel as its own -Channel- does.
fill_entry c "$channel" 5 C-j
expect_sent "H0C005"
wait_for_b_status "|Chl 005|"
wait_for_a_report "|Chl 005|    |Mode USB |Band Narr |Gain Slow|Att On |"

# Every Parameters confirmed as it was asked B for nothing.
expect_sent ""
exit_kestrel
rm -f "$work/stty.after"
pane=b
exit_kestrel
echo "ok"
