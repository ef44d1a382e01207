#!/usr/bin/env bash
# Tuning from the schedules in a real terminal, against a receiver on a real
# tty: the simulated receiver on a pseudo-terminal prints every burst of
# commands it receives. Select / by Time, the hour 14, Enter on three cells:
# the three "F" commands reach the receiver in order and the status bar
# follows each; then the same by Name.
# Usage: schedule_tuning_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source_dir=$2
. "$source_dir/tests/e2e/tmux_lib.sh"

write_alpha_station_file

tmux_ new-session -d -s rx -x 80 -y 25 "'$build/tests/pty_receiver' '$work/slave'; sleep 30"
for _ in $(seq 1 50); do [ -s "$work/slave" ] && break; sleep 0.1; done
[ -s "$work/slave" ] || pane=rx fail "the pty receiver did not start"
start_kestrel "$(cat "$work/slave")"

# Counts the bursts the receiver has printed that hold "F" + the frequency.
received() { tmux_ capture-pane -p -t rx | grep -c "F$1" ; }

tune_three() {
  tmux_ send-keys -t e2e Enter
  wait_for "|Freq   5000.00|"
  tmux_ send-keys -t e2e Enter
  wait_for "|Freq   6000.00|"
  tmux_ send-keys -t e2e Enter
  wait_for "|Freq   7000.00|"
}

open_hour_table_at_14
tune_three
sleep 0.3
order=$(tmux_ capture-pane -p -t rx | grep -o "F[0-9]*" | tr '\n' ' ')
[ "$order" = "F00500000 F00600000 F00700000 " ] || pane=rx fail "by time, the receiver got: $order"

# Back to the hours, back to the menu, and the same by name.
tmux_ send-keys -t e2e Escape
wait_for " UTC "
tmux_ send-keys -t e2e Escape
sleep 0.3
tmux_ send-keys -t e2e M-s
wait_for "by Name"
tmux_ send-keys -t e2e n
wait_for "1 Station"
tmux_ send-keys -t e2e Enter
wait_for "Esc to Quit, P for Parameters, M to Toggle Memory"
tune_three
sleep 0.3
order=$(tmux_ capture-pane -p -t rx | grep -o "F[0-9]*" | tr '\n' ' ')
[ "$order" = "F00500000 F00600000 F00700000 F00500000 F00600000 F00700000 " ] ||
  pane=rx fail "by name, the receiver got: $order"
tmux_ send-keys -t e2e Escape
wait_for "1 Station"
tmux_ send-keys -t e2e Escape
sleep 0.3
exit_kestrel
echo "ok"
