#!/usr/bin/env bash
# Tuning from the schedules in a real terminal, against a receiver on a real
# tty: the simulated receiver on a pseudo-terminal logs every command it
# receives. Select / by Time, the hour 14, Enter on three cells:
# the three "F" commands reach the receiver in order and the status bar
# follows each; then the same by Name.
# Usage: schedule_tuning_test.sh BUILD_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_lib.sh"

# One station with the same three frequencies in every hour, so the table by
# name (which starts at the current UTC hour) begins with them too.
{
  echo "station Alpha Test"
  echo "country Utopia"
  for hour in $(seq -w 0 23); do echo "$hour: 5000 6000 7000"; done
  echo "--: 9000"
} | make_stations "$work/STATIONS.STM"

start_kestrel

# Enter on three cells in a row: each tunes its frequency and moves on.
tune_three() {
  for frequency in 5000 6000 7000; do
    tmux_ send-keys -t e2e Enter
    expect_sent "H0F00${frequency}00"
    wait_for_status "|Freq   $frequency.00|"
  done
}

open_by_time 14
tune_three

# Back to the hours, back to the menu, and the same by name.
tmux_ send-keys -t e2e Escape
wait_gone "Start Time 1400 UTC"
wait_for " UTC "
tmux_ send-keys -t e2e Escape
wait_gone " UTC "
tmux_ send-keys -t e2e M-s
wait_for "by Name"
tmux_ send-keys -t e2e n
wait_for "1 Station"
tmux_ send-keys -t e2e Enter
wait_for "Esc to Quit, P for Parameters, M to Toggle Memory"
tune_three
tmux_ send-keys -t e2e Escape
wait_for "1 Station"
tmux_ send-keys -t e2e Escape
wait_gone "1 Station"
exit_kestrel
echo "ok"
