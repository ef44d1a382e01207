#!/usr/bin/env bash
# -Channel- in a real terminal against the receiver on a pseudo-terminal: a
# channel number accepted with Ctrl-Enter goes out as "C" with three digits,
# and the channel the receiver reports shows on the status bar; a number
# left with Esc sends nothing.
# Usage: channel_test.sh BUILD_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_lib.sh"

channel="Enter 0 - 199"
start_kestrel

# The second letter of -Channel- chooses it from the bar.
tmux_ send-keys -t e2e c
wait_for "$channel"
wait_for "Channel Number   0 "
tmux_ send-keys -t e2e 42 C-j
expect_sent "H0C042"
wait_for_status "|Chl 042|"
wait_gone "$channel"

fill_entry c "$channel" 7 Escape
fill_entry c "$channel" 199 C-j
expect_sent "H0C199"
wait_for_status "|Chl 199|"
exit_kestrel
echo "ok"
