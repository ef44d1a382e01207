#!/usr/bin/env bash
# Up and Down in a real terminal against the receiver on a pseudo-terminal:
# each steps the memory channel by one, wrapping from 0 to 199, sends it as
# "C" with three digits, and the status bar shows the channel the receiver
# reports.
# Usage: up_down_test.sh BUILD_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_lib.sh"

start_receiver
start_kestrel

tmux_ send-keys -t e2e u
expect_sent "H0C001"
wait_for_status "|Chl 001|"
tmux_ send-keys -t e2e d
expect_sent "H0C000"
wait_for_status "|Chl 000|"
tmux_ send-keys -t e2e d
expect_sent "H0C199"
wait_for_status "|Chl 199|"
tmux_ send-keys -t e2e u
expect_sent "H0C000"
wait_for_status "|Chl 000|"
exit_kestrel
echo "ok"
