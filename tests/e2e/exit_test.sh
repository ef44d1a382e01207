#!/usr/bin/env bash
# Exit in a real terminal against the receiver on a pseudo-terminal: Load /
# Exit sends "H0" to the receiver, ends with code 0 and gives the terminal
# back to the shell as it was: its screen and prompt, its settings, and a
# shell that takes commands again. On a terminal without an alternate screen
# the screen is left blank.
# Usage: exit_test.sh BUILD_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_lib.sh"

# Kestrel on $kestrel_term, left through Load / Exit: "H0" reaches the
# receiver, the shell is back and nothing of Kestrel's screen is left.
exit_leaves_nothing() {
  start_kestrel
  leave_kestrel
  expect_sent "H0"
  shows "Kestrel ═" && fail "$kestrel_term: the menu bar is still on the screen"
  shows "|UTC " && fail "$kestrel_term: the status bar is still on the screen"
  shows "▒" && fail "$kestrel_term: the background is still on the screen"
}

kestrel_term=xterm-256color
exit_leaves_nothing
tmux_ send-keys -t e2e -l "echo shell-\$((6 * 7))"
tmux_ send-keys -t e2e Enter
wait_for "shell-42"
tmux_ kill-session -t e2e

# Terminals without an alternate screen to go back to (the Linux console, a
# vt100): the screen is left blank, so the shell's output and prompt start
# at its top.
for kestrel_term in linux vt100; do
  infocmp "$kestrel_term" >/dev/null 2>&1 || { echo "no terminfo entry for $kestrel_term"; continue; }
  exit_leaves_nothing
  [ "$(screen_row 1)" = "exit code: 0" ] || fail "$kestrel_term: the screen was not cleared from its top"
  tmux_ kill-session -t e2e
done
echo "ok"
