# What the end-to-end scripts share: a private tmux server, a scratch
# directory, waiting for a pane to show a text, and failing with the pane's
# contents. Source it after setting `build` and `source_dir`.
command -v tmux >/dev/null || { echo "tmux not installed"; exit 77; }

socket="kestrel-e2e-$$"
work=$(mktemp -d)
tmux_() { tmux -L "$socket" "$@"; }
cleanup() {
  tmux_ kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The pane the checks read unless told otherwise.
pane=e2e

fail() {
  echo "FAIL: $1"
  echo "--- pane $pane ---"
  tmux_ capture-pane -p -t "$pane" 2>/dev/null
  exit 1
}

# Waits (up to 15 s) until the pane (default: $pane) shows the text.
wait_for() {
  local where=${2:-$pane}
  for _ in $(seq 1 150); do
    tmux_ capture-pane -p -t "$where" 2>/dev/null | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  pane=$where fail "the pane never showed: $1"
}

# Starts Kestrel in an 80x25 pane named $pane in $work on port 1, with
# KESTREL_COM1 set to the first argument; the pane shows EXIT=code at the end.
start_kestrel() {
  tmux_ new-session -d -s "$pane" -x 80 -y 25 \
    "cd '$work' && TERM=xterm-256color KESTREL_COM1='$1' '$build/kestrel' 1 0; echo EXIT=\$?; sleep 30"
  wait_for "Kestrel ═"
  wait_for "|UTC "
}

# Leaves Kestrel through Load / Exit and waits for its exit code 0.
exit_kestrel() {
  tmux_ send-keys -t "$pane" M-l
  wait_for "Exit"
  tmux_ send-keys -t "$pane" e
  wait_for "EXIT=0"
  tmux_ kill-session -t "$pane"
}

# STATIONS.STM in $work with one station, Alpha Test of Utopia, with the same
# three frequencies in every hour (so the table by name, which starts at the
# current UTC hour, begins with them too) and 9000 as its primary.
write_alpha_station_file() {
  {
    echo "station Alpha Test"
    echo "country Utopia"
    for hour in $(seq -w 0 23); do echo "$hour: 5000 6000 7000"; done
    echo "--: 9000"
  } >"$work/stations.txt"
  "$build/make-sample-stations" "$work/stations.txt" "$work/STATIONS.STM" >/dev/null ||
    fail "the station file could not be made"
}

# From the main menu, Select / by Time and the hour 14: the hour table.
open_hour_table_at_14() {
  tmux_ send-keys -t e2e M-s
  wait_for "by Time"
  tmux_ send-keys -t e2e t
  wait_for " UTC "
  tmux_ send-keys -t e2e 1 4 Enter
  wait_for "Start Time 1400 UTC, Next Hour, and Primaries"
}
