#!/usr/bin/env bash
# Kestrel as a rigctld server (KESTREL_RIGCTLD), in a real terminal against
# the receiver on a pseudo-terminal, with a client of libhamlib that opens
# the server twice in one process and each time tunes and reads back twice:
# every read, each one waiting for its own tuning, comes within the time-out
# the server describes, on the first opening and on the second.
# Usage: rigctld_reopen_test.sh BUILD_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_lib.sh"
. "$(dirname "$0")/rigctld_lib.sh"

start_receiver
start_kestrel_serving

client="$build/tests/rigctl_reopening_client"
answer=$("$client" "127.0.0.1:$port" 2>&1) || fail "the client of libhamlib failed: $answer"
[ "$answer" = "ok" ] || fail "the client said '$answer'"
# Each tuning reached the receiver, and the last one the status bar.
expect_sent "H0F00710000H0F00710100H0F00720000H0F00720100"
wait_for_status "|Freq   7201.00|"

exit_kestrel
echo "ok"
