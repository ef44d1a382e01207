#!/usr/bin/env bash
# Parameters (Control Settings) in a real terminal against the receiver on a
# pseudo-terminal: mode and bandwidth changed and accepted with OK go out as
# one settings string of just the changed settings; a change left with Esc
# sends nothing (the next check sees every byte since the last one);
# Transmit "Yes" sends "H1" alone.
# Usage: parameters_test.sh BUILD_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_lib.sh"

start_kestrel

# AM is two below USB; Tab moves on to the bandwidths, Wide is one above Inter.
tmux_ send-keys -t e2e p
wait_for " Control Settings "
wait_for "(•) AM"
tmux_ send-keys -t e2e Up Up
wait_for "(•) USB"
tmux_ send-keys -t e2e Tab Down
wait_for "(•) Inter"
tmux_ send-keys -t e2e Enter
expect_sent "H0D2B1"
wait_for_status "|Mode USB |Band Inter|Gain Fast|Att Off|"
wait_gone " Control Settings "

fill_entry p " Control Settings " Down Escape

# Alt and the hot key T reach the Transmit buttons.
tmux_ send-keys -t e2e p
wait_for "(•) No"
tmux_ send-keys -t e2e M-t Down
wait_for "(•) Yes"
tmux_ send-keys -t e2e Enter
expect_sent "H1"
wait_gone " Control Settings "
wait_for_status "|Mode USB |Band Inter|"
exit_kestrel
echo "ok"
