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
set_parameters "(•) AM" "Up Up Tab Down" "(•) USB" "(•) Inter"
expect_sent "H0D2B1"
wait_for_status "|Mode USB |Band Inter|Gain Fast|Att Off|"

fill_entry p " Control Settings " Down Escape

# Alt and the hot key T reach the Transmit buttons.
set_parameters "(•) No" "M-t Down" "(•) Yes"
expect_sent "H1"
wait_for_status "|Mode USB |Band Inter|"
exit_kestrel
echo "ok"
