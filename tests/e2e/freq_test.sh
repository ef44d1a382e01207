#!/usr/bin/env bash
# Freq in a real terminal against the receiver on a pseudo-terminal: a
# frequency typed and accepted with Ctrl-Enter (Ctrl-J here) goes out as one
# "F" command after "H0", and the receiver's reply shows on the status bar;
# a frequency typed and left with Esc sends nothing.
# Usage: freq_test.sh BUILD_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_lib.sh"

freq="Enter 0 - 456000.00 KHz"
start_kestrel

tmux_ send-keys -t e2e f
wait_for "$freq"
wait_for "Frequency in KHz"
tmux_ send-keys -t e2e 7120
wait_for "Frequency in KHz 7120 "
tmux_ send-keys -t e2e C-j
expect_sent "H0F00712000"
wait_for_status "|Freq   7120.00|Chl 000|    |Mode AM  |Band Wide |Gain Fast|Att Off|"
wait_gone "$freq"

# Esc abandons the typed frequency: nothing goes out (the next check sees
# every byte since the last one).
fill_entry f "$freq" 9999 Escape

# Two decimals reach the receiver in 10 Hz units.
fill_entry f "$freq" 5995.25 C-j
expect_sent "H0F00599525"
wait_for_status "|Freq   5995.25|"
exit_kestrel
echo "ok"
