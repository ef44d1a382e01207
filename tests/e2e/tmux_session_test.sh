#!/usr/bin/env bash
# The real program in a real terminal: kestrel runs in a tmux pane of 80x25
# on its built-in simulated receiver; keys are typed and the pane is read,
# as a user would. Usage: tmux_session_test.sh BUILD_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_lib.sh"

"$build/make-sample-stations" "$source_dir/data/sample-stations.txt" "$work/STATIONS.STM" >/dev/null ||
  fail "the sample station file could not be made"

# A terminal one row short first: the program asks for more and waits.
type_kestrel 24 sim
wait_for "Kestrel needs a terminal of at least 80×25; this one is 80×24."
tmux_ resize-window -t e2e -x 80 -y 25
wait_for "Kestrel ═"
wait_for "|UTC "

# Freq: tune 7120 kHz; the simulated receiver's reply reaches the status bar.
fill_entry f "Enter 0 - 456000.00 KHz" 7120 C-j
wait_for_status "|Freq   7120.00|"

# Parameters: USB (two up from AM), OK.
fill_entry p "Control Settings" Up Up Enter
wait_for_status "|Mode USB |"

# Load Data lists the station files of the directory.
tmux_ send-keys -t e2e M-l
wait_for "Load Data"
tmux_ send-keys -t e2e l
wait_for "STATIONS.STM"
tmux_ send-keys -t e2e Escape
wait_gone "STATIONS.STM"

# Exit: the program ends with code 0 and the shell's screen is back.
exit_kestrel
echo "ok"
