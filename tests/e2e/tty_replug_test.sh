#!/usr/bin/env bash
# A USB serial adapter pulled out and plugged in again, in a real terminal:
# Kestrel on a device name (KESTREL_COM1=$work/ttyUSB0) under which socat makes
# a pseudo-terminal, carried to the simulated receiver on its own one.
# Stopping socat takes the device and its name away, as the kernel does with
# an unplugged adapter: a tuning is lost, the status bar stays blank and the
# menus still work. socat started again makes a new device under the same
# name: the next tuning reaches the receiver and its reply the status bar.
# Usage: tty_replug_test.sh BUILD_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_lib.sh"

command -v socat >/dev/null || {
  echo "socat is not installed"
  exit 77
}

adapter="$work/ttyUSB0"
socat_pid=""
unplug() {
  stop_pid socat_pid
  poll test ! -e "$adapter" || fail "the adapter's name stayed after socat ended"
}
plug_in() {
  socat "pty,link=$adapter,raw,echo=0" "file:$receiver,raw,echo=0" 2>>"$work/socat.log" &
  socat_pid=$!
  poll test -e "$adapter" || fail "socat made no device: $(cat "$work/socat.log")"
}
trap 'unplug; cleanup' EXIT

freq="Enter 0 - 456000.00 KHz"
start_receiver
plug_in
start_kestrel "$adapter"
fill_entry f "$freq" 7120 C-j
expect_sent "H0F00712000"
wait_for_status "|Freq   7120.00|Chl 000|    |Mode AM  |Band Wide |Gain Fast|Att Off|"

# Pulled out: the tuning goes nowhere and nothing answers it.
unplug
tune_unanswered 9410
expect_sent ""

# Plugged in again under the same name. The device is looked for at most once
# a second, so the next tuning comes more than a second after the last look.
plug_in
sleep 1.2
fill_entry f "$freq" 9500 C-j
expect_sent "H0F00950000"
wait_for_status "|Freq   9500.00|Chl 000|    |Mode AM  |Band Wide |Gain Fast|Att Off|"
fill_entry f "$freq" 9600 C-j
expect_sent "H0F00960000"
wait_for_status "|Freq   9600.00|"
exit_kestrel
echo "ok"
