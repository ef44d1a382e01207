#!/usr/bin/env bash
# About in a real terminal: Load / About shows the notice in its framed
# window until a key is pressed; that key then works the menu, so E opens
# Edit straight away.
# Usage: about_test.sh BUILD_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_lib.sh"

start_kestrel

tmux_ send-keys -t e2e M-l a
wait_for "About This Program"
wait_for "Press Any Key to Continue."
wait_for "║ Kestrel: receiver control and shortwave station schedules"
wait_for "║ Serial line: 1200 baud, 8 data bits, no parity, 1 stop bit."

tmux_ send-keys -t e2e e
wait_gone "About This Program"
wait_for "0 Stations"
wait_for "Add Station"
tmux_ send-keys -t e2e Escape
wait_gone "Add Station"
exit_kestrel
echo "ok"
