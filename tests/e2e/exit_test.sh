#!/usr/bin/env bash
# Exit in a real terminal against the receiver on a pseudo-terminal: Load /
# Exit sends "H0" to the receiver, ends with code 0 and gives the terminal
# back to the shell as it was: its screen and prompt, its settings, and a
# shell that takes commands again.
# Usage: exit_test.sh BUILD_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_lib.sh"

start_kestrel

tmux_ send-keys -t e2e M-l
wait_for " Exit "
tmux_ send-keys -t e2e e
wait_for_shell
expect_sent "H0"
shows "Kestrel ═" && fail "the menu bar is still on the screen"
shows "|UTC " && fail "the status bar is still on the screen"
shows "▒" && fail "the background is still on the screen"

tmux_ send-keys -t e2e -l "echo shell-\$((6 * 7))"
tmux_ send-keys -t e2e Enter
wait_for "shell-42"
echo "ok"
