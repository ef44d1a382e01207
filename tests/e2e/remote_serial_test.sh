#!/usr/bin/env bash
# A receiver behind a raw TCP serial server (KESTREL_COM1=tcp:HOST:PORT), in a
# real terminal: commands reach it and its replies reach the status bar as
# over a tty; when the connection is lost the program goes on, and the next
# tuning connects again and arrives whole.
# Usage: remote_serial_test.sh BUILD_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_lib.sh"

freq="Enter 0 - 456000.00 KHz"
start_receiver --tcp
case $receiver in tcp:127.0.0.1:*) ;; *) fail "the TCP receiver did not start: $receiver" ;; esac
start_kestrel

fill_entry f "$freq" 7120 C-j
expect_sent "H0F00712000"
wait_for_status "|Freq   7120.00|Chl 000|    |Mode AM  |Band Wide |Gain Fast|Att Off|"

# The network goes away under the program: menus still work.
kill -USR1 "$receiver_pid"
poll grep -q dropped "$work/slave" || fail "the receiver did not drop the connection"
tmux_ send-keys -t e2e M-l
wait_for " Exit "
tmux_ send-keys -t e2e Escape
wait_gone " Exit "

# The next tuning makes a new connection and is not cut.
fill_entry f "$freq" 9410 C-j
expect_sent "H0F00941000"
wait_for_status "|Freq   9410.00|"
exit_kestrel
echo "ok"
