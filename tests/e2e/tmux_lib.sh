# What the end-to-end scripts share: a private tmux server, a scratch
# directory, waiting for a pane to show (or stop showing) a text, Kestrel run
# from a shell in an 80x25 pane, the simulated receiver on a pseudo-terminal
# with the log of what reached it, and failing with the pane's contents.
# Sourced by a script run as SCRIPT BUILD_DIR SOURCE_DIR, which it reads
# into `build` and `source_dir`.
#
# Every wait polls for a state with a generous limit (30 s), so that a loaded
# machine or a parallel ctest only makes a run slower, never wrong.
set -u
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
command -v tmux >/dev/null || { echo "tmux not installed"; exit 77; }
# The panes are read as UTF-8, whatever the caller's locale.
export LC_ALL=C.UTF-8

work=$(mktemp -d)
# The server's socket lives in the scratch directory, so that nothing is left
# in tmux's own socket directory (kill-server leaves the socket there). A
# socket's path must be short (about 100 bytes): under a long $TMPDIR the
# socket gets a directory of its own in /tmp.
socket="$work/tmux"
if [ "${#socket}" -gt 90 ]; then
  socket_dir=$(mktemp -d /tmp/kestrel-e2e.XXXXXX)
  socket="$socket_dir/tmux"
fi
tmux_() { tmux -S "$socket" "$@"; }
cleanup() {
  tmux_ kill-server 2>/dev/null
  rm -rf "$work" ${socket_dir:+"$socket_dir"}
}
trap cleanup EXIT

# The pane the checks read unless told otherwise.
pane=e2e
# The shell prompt of the pane Kestrel is started from.
prompt='kestrel-e2e$ '

fail() {
  echo "FAIL: $1"
  echo "--- pane $pane ---"
  tmux_ capture-pane -p -t "$pane" 2>/dev/null
  if [ -e "$work/rx.log" ]; then
    echo "--- received by the receiver ---"
    tail -n +2 "$work/rx.log"
  fi
  exit 1
}

screen() { tmux_ capture-pane -p -t "${1:-$pane}" 2>/dev/null; }
# Row N (1 to 25) of the pane.
screen_row() { screen | sed -n "${1}p"; }

# Polls (every 0.1 s, up to 30 s) until the command given succeeds.
poll() {
  for _ in $(seq 1 300); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Whether the pane (default: $pane) shows the text. One process a look: on a
# loaded machine each fork is slow, and the waits look many times.
shows() {
  local text
  text=$(tmux -S "$socket" capture-pane -p -t "${2:-$pane}" 2>/dev/null)
  [[ $text == *"$1"* ]]
}
hidden() { ! shows "$1"; }
# Waits until the pane (default: $pane) shows the text.
wait_for() {
  poll shows "$1" "${2:-}" || pane=${2:-$pane} fail "the pane never showed: $1"
}
# Whether row N of the pane shows the text, and waiting until it does.
row_shows() { screen_row "$1" | grep -qF -- "$2"; }
wait_for_row() { poll row_shows "$1" "$2" || fail "row $1 never showed: $2"; }
# Waits until the status bar (row 24 of $pane) shows the text.
status_shows() { row_shows 24 "$1"; }
wait_for_status() { poll status_shows "$1" || fail "the status bar never showed: $1"; }
# Waits until the pane no longer shows the text (a window has closed).
wait_gone() {
  poll hidden "$1" || fail "the pane still shows: $1"
}

# The process id of Kestrel started from the shell of $pane.
kestrel_pid() {
  pgrep -x -P "$(tmux_ display-message -p -t "$pane" '#{pane_pid}')" kestrel | head -n 1
}
# Waits until Kestrel has drawn all it is going to: it did not run at all
# (its scheduler counts stood still) while three looks at the pane, 0.1 s
# apart, agreed. The looks are taken by the command given (default: the
# pane's text), so a caller may compare colours too or leave out the clock.
wait_settled() {
  local look=${1:-screen} pid runs last now same=0
  pid=$(kestrel_pid)
  [ -n "$pid" ] || fail "no Kestrel runs in the pane"
  runs=$(cat "/proc/$pid/schedstat")
  last=$($look)
  for _ in $(seq 1 300); do
    sleep 0.1
    now=$($look)
    if [ "$(cat "/proc/$pid/schedstat")" = "$runs" ] && [ "$now" = "$last" ]; then
      same=$((same + 1))
      [ "$same" -ge 2 ] && return 0
    else
      same=0
      runs=$(cat "/proc/$pid/schedstat")
      last=$now
    fi
  done
  fail "the pane never settled"
}

# Ends the process whose id the variable named $1 holds, when it holds one,
# waits for it and empties the variable: stop_pid follow_pid.
stop_pid() {
  local -n pid_held=$1
  [ -n "$pid_held" ] && kill "$pid_held" 2>/dev/null && wait "$pid_held" 2>/dev/null
  pid_held=""
}

# Makes a station file from the text form of make-sample-stations
# (`station NAME`, `country NAME`, `HH: FREQ ...`, `--: FREQ ...`) on stdin.
make_stations() {
  "$build/make-sample-stations" /dev/stdin "$1" >/dev/null || fail "the station file $1 could not be made"
}

# Starts the simulated receiver on a pseudo-terminal in its own pane; what
# reaches it is logged in $work/rx.log (after the slave's path, one burst a
# line). Sets `receiver` to the slave's path. With --tcp the receiver is a
# raw TCP serial server on the loopback and `receiver` is its tcp:HOST:PORT.
start_receiver() {
  tmux_ new-session -d -s rx -x 80 -y 25 \
    "'$build/tests/pty_receiver' ${1:-} '$work/slave' >'$work/rx.log'; sleep 30"
  poll test -s "$work/slave" || pane=rx fail "the pty receiver did not start"
  receiver=$(head -n 1 "$work/slave")
  receiver_pid=$(sed -n 2p "$work/slave")
  sent_so_far=0
}

# Every byte the receiver has got so far, bursts joined.
received() { tail -n +2 "$work/rx.log" | tr -d '\n'; }
received_since_last() { local all; all=$(received); echo "${all:$sent_so_far}"; }
sent_is() { [ "$(received_since_last)" = "$1" ]; }
# Waits until exactly these bytes have reached the receiver since the last
# call (so a command too many shows up as a failure too), and moves on past them.
expect_sent() {
  poll sent_is "$1" || fail "the receiver got '$(received_since_last)', not '$1'"
  sent_so_far=$((sent_so_far + ${#1}))
}

# Opens a shell in a pane named $pane of 80 columns and the given number of
# rows (default 25) and types the command that runs Kestrel in $work on port
# 1, with KESTREL_COM1 set to the second argument (default: the pty
# receiver), TERM set to $kestrel_term (default xterm-256color) and the
# variables of $kestrel_env (NAME=VALUE words, none by default). The shell
# notes the terminal's settings before and after the run and prints
# Kestrel's exit code.
type_kestrel() {
  local rows=${1:-25} line=${2:-$receiver}
  tmux_ new-session -d -s "$pane" -x 80 -y "$rows" "env PS1='$prompt' bash --norc --noprofile"
  # Keys typed before the shell reads its first line could be lost.
  wait_for "${prompt% }"
  rm -f "$work/stty.after"
  local run="cd '$work'; stty -g >stty.before; TERM=${kestrel_term:-xterm-256color} ${kestrel_env:-}"
  run+=" KESTREL_COM1='$line'"
  run+=" '$build/kestrel' 1 0; echo \"exit code: \$?\"; stty -g >stty.after"
  tmux_ send-keys -t "$pane" -l "$run"
  tmux_ send-keys -t "$pane" Enter
}

# Kestrel in an 80x25 pane, as above, up to its menu bar and status bar;
# without an argument on the pty receiver, started first when it is not yet.
start_kestrel() {
  [ $# -gt 0 ] || [ -n "${receiver:-}" ] || start_receiver
  type_kestrel 25 "${1:-$receiver}"
  wait_for "Kestrel ═"
  wait_for "|UTC "
}

# The shell's prompt stands on the line after the exit code.
prompt_follows() { screen | grep -A1 -F "exit code: $1" | tail -1 | grep -qxF -- "${prompt% }"; }
# Waits for Kestrel's end with code 0 and the shell's prompt after it, with
# the terminal's settings as they were before the run.
wait_for_shell() {
  wait_for "exit code: 0"
  poll prompt_follows 0 || fail "no shell prompt after the exit"
  poll test -s "$work/stty.after" || fail "the shell did not run after Kestrel"
  cmp -s "$work/stty.before" "$work/stty.after" || fail "the terminal's settings were not given back"
}

# Opens a screen from the menu with the key given first, waits for its
# header (the second argument), types the remaining keys and waits for the
# screen to close: fill_entry f "Enter 0 - 456000.00 KHz" 7120 C-j.
fill_entry() {
  local key=$1 header=$2
  shift 2
  tmux_ send-keys -t "$pane" "$key"
  wait_for "$header"
  tmux_ send-keys -t "$pane" "$@"
  wait_gone "$header"
}

# Select / by Time from the menu and the hour given (two digits), and waits
# for that hour's schedule: open_by_time 14.
open_by_time() {
  tmux_ send-keys -t "$pane" M-s
  wait_for "by Time"
  tmux_ send-keys -t "$pane" t
  wait_for " UTC "
  tmux_ send-keys -t "$pane" "${1:0:1}" "${1:1:1}" Enter
  wait_for "Start Time ${1}00 UTC, Next Hour, and Primaries"
}

# Parameters from the menu: waits for the choice shown first, types the keys
# (words, as tmux send-keys takes them), waits for each choice they show and
# confirms with OK: set_parameters "(•) AM" "Up Up Tab Down" "(•) USB" "(•) Inter".
set_parameters() {
  local first=$1 keys=$2 shown
  shift 2
  tmux_ send-keys -t "$pane" p
  wait_for " Control Settings "
  wait_for "$first"
  # shellcheck disable=SC2086 # the keys are words
  tmux_ send-keys -t "$pane" $keys
  for shown in "$@"; do wait_for "$shown"; done
  tmux_ send-keys -t "$pane" Enter
  wait_gone " Control Settings "
}

# Freq to $1 kHz with Ctrl-Enter when nothing answers on the line: the
# status bar stays as "H0" blanked it, as with a silent receiver, and the
# menus still work.
tune_unanswered() {
  fill_entry f "Enter 0 - 456000.00 KHz" "$1" C-j
  tmux_ send-keys -t "$pane" M-l
  wait_for " Exit "
  tmux_ send-keys -t "$pane" Escape
  wait_gone " Exit "
  ! status_shows "|Freq" || fail "a tuning nobody answered was shown on the status bar"
}

# Leaves Kestrel through Load / Exit and waits for the shell; the pane
# stays, with what Kestrel said after its end.
leave_kestrel() {
  tmux_ send-keys -t "$pane" M-l
  wait_for " Exit "
  tmux_ send-keys -t "$pane" e
  wait_for_shell
}

# Leaves Kestrel as above and closes the pane.
exit_kestrel() {
  leave_kestrel
  tmux_ kill-session -t "$pane"
}
