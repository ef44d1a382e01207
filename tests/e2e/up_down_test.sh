#!/usr/bin/env bash
# Up and Down in a real terminal against the receiver on a pseudo-terminal:
# each steps the memory channel by one, wrapping from 0 to 199 and back,
# sends it as "C" with three digits, and the status bar shows the channel
# the receiver reports.
# Usage: up_down_test.sh BUILD_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_lib.sh"

start_kestrel
while read -r key sent channel; do
  tmux_ send-keys -t e2e "$key"
  expect_sent "$sent"
  wait_for_status "|Chl $channel|"
done <<'STEPS'
u H0C001 001
d H0C000 000
d H0C199 199
u H0C000 000
STEPS
exit_kestrel
echo "ok"
