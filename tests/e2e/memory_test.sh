#!/usr/bin/env bash
# Memory in a real terminal against the receiver on a pseudo-terminal: the
# Memory screen starts memory-store mode from the channel typed ("Memo" on
# the status bar, nothing sent yet); each tuning then selects the next store
# channel, sends every setting and "E1", and Up and -Channel- do nothing;
# Memory chosen again stops it without a window, and tuning goes back to the
# frequency alone.
# Usage: memory_test.sh BUILD_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_lib.sh"

freq="Enter 0 - 456000.00 KHz"
start_kestrel

tmux_ send-keys -t e2e m
wait_for "Store Freqs to Memory"
wait_for "Channel To Start   0 "
tmux_ send-keys -t e2e 5 C-j
wait_gone "Store Freqs to Memory"
wait_for_status "│                        Memo    "

fill_entry f "$freq" 9410 C-j
expect_sent "C005H0F00941000D4B0G1A0E1"
wait_for_status "|Freq   9410.00|Chl 005|Memo|"
# Up and -Channel- do nothing while storing: no channel goes out and no
# window opens, so the next key (f) works the menu.
tmux_ send-keys -t e2e u c
fill_entry f "$freq" 6175 C-j
expect_sent "C006H0F00617500D4B0G1A0E1"
wait_for_status "|Freq   6175.00|Chl 006|Memo|"

# The second Memory stops storing at once; nothing goes out.
tmux_ send-keys -t e2e m
wait_for_status "|Chl 006|    |Mode AM  |"
fill_entry f "$freq" 7120 C-j
expect_sent "H0F00712000"
wait_for_status "|Freq   7120.00|Chl 006|    |"
exit_kestrel
echo "ok"
