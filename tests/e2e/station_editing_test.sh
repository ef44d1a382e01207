#!/usr/bin/env bash
# Editing stations in a real terminal, as a listener would: from no station
# file at all, Edit adds two stations with a few frequencies and Esc saves
# them; a new run of the program finds them again, in name order, and
# deletes one by clearing its name. kestrel-stm reads the file back.
# Usage: station_editing_test.sh BUILD_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_lib.sh"

start_kestrel sim

# Edit: no file yet, so only "Add Station".
tmux_ send-keys -t e2e e
wait_for "0 Stations"
wait_for "Add Station"

# The first station: name, country, the daylight-saving letter left as it
# is, then two frequencies of the hour 00; Ctrl-Enter (Ctrl-J here) saves.
tmux_ send-keys -t e2e Enter
wait_for "Esc to Quit, Control-Enter to Save"
tmux_ send-keys -t e2e "Zed Radio" Tab Utopia Tab Tab 9410 Tab 6175 C-j
wait_for "1 Station"
wait_for "Zed Radio"

# The second, with a frequency of two decimals; the highlight is back on
# "Add Station".
tmux_ send-keys -t e2e Enter
wait_for "Esc to Quit, Control-Enter to Save"
tmux_ send-keys -t e2e "Abc Radio" Tab Borealia Tab Tab 5995.25 C-j
wait_for "2 Stations"

# Esc leaves the list and writes the file.
tmux_ send-keys -t e2e Escape
poll test -s "$work/STATIONS.STM" || fail "no STATIONS.STM after leaving the list"
wait_gone "2 Stations"
exit_kestrel

dump=$("$build/kestrel-stm" dump "$work/STATIONS.STM") || fail "kestrel-stm dump failed"
echo "$dump" | grep -q "Abc Radio" || fail "Abc Radio is not in the file: $dump"
echo "$dump" | grep -q "5995.25" || fail "5995.25 is not in the file: $dump"
echo "$dump" | grep -q "9410" || fail "9410 is not in the file: $dump"
[ "$(echo "$dump" | grep -n "Radio" | head -1 | grep -c Abc)" = 1 ] || fail "not in name order: $dump"

# A new run finds both, Abc Radio first.
start_kestrel sim
tmux_ send-keys -t e2e e
wait_for "2 Stations"
wait_for_row 7 "Abc Radio"
wait_for_row 8 "Zed Radio"

# Zed Radio: its schedule is there; clearing the name (Ctrl-Y) and saving deletes it.
tmux_ send-keys -t e2e Down Down Enter
wait_for "Zed Radio"
wait_for "9410.00"
tmux_ send-keys -t e2e C-y C-j
wait_for "1 Station"
tmux_ send-keys -t e2e Escape
wait_gone "1 Station"
exit_kestrel

dump=$("$build/kestrel-stm" dump "$work/STATIONS.STM") || fail "kestrel-stm dump failed"
echo "$dump" | grep -q "Zed Radio" && fail "Zed Radio is still in the file: $dump"
echo "$dump" | grep -q "Abc Radio" || fail "Abc Radio went too: $dump"
echo "ok"
