#!/usr/bin/env bash
# `make demo` as a new user meets it, in a real terminal, in a time zone half
# an hour off a whole hour: the program starts on its simulated receiver with
# the sample collection found, its clock shows UTC as `date -u` does, and it
# ends as the README's first lines say to quit. A station added in the demo
# is still there in the next `make demo`: the sample is written only once.
# The Makefile runs with the demo's programs already made (-o demo-programs)
# and a scratch build directory whose programs are the built ones, so the
# test writes nothing into the build.
# Usage: demo_test.sh BUILD_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_lib.sh"
command -v make >/dev/null || { echo "make not installed"; exit 77; }

# How to quit stands in the README's first lines and in the manual page.
head -n 20 "$source_dir/README.md" | grep -qF "Alt-L then E" ||
  fail "the README's first lines do not say how to quit"
grep -qF 'Alt-L\fR then' "$source_dir/man/kestrel.1" || fail "man kestrel does not say how to quit"

mkdir -p "$work/b"
ln -s "$build/kestrel" "$work/b/kestrel"
ln -s "$build/make-sample-stations" "$work/b/make-sample-stations"

tmux_ new-session -d -s "$pane" -x 80 -y 25 "env PS1='$prompt' bash --norc --noprofile"
wait_for "${prompt% }"
# Types `make demo` at the pane's shell and waits for the program's screen.
make_demo() {
  rm -f "$work/stty.after"
  local run="cd '$source_dir'; stty -g >'$work/stty.before'; TZ=Asia/Kolkata"
  run+=" make -s -o demo-programs demo BUILD_DIR='$work/b'; echo \"exit code: \$?\";"
  run+=" stty -g >'$work/stty.after'"
  tmux_ send-keys -t "$pane" -l "$run"
  tmux_ send-keys -t "$pane" Enter
  wait_for "Kestrel ═"
  wait_for "|UTC "
}
make_demo

# The clock is UTC: the minute `date -u` gives just before or just after
# reading the status bar.
clock_is_utc() {
  local before after shown
  before=$(date -u +%H:%M)
  shown=$(screen_row 24 | grep -oE 'UTC [0-9]{2}:[0-9]{2}' | cut -c5-)
  after=$(date -u +%H:%M)
  [ "$shown" = "$before" ] || [ "$shown" = "$after" ]
}
poll clock_is_utc || fail "the clock does not show UTC ($(date -u +%H:%M))"

# Select / by Name lists as many stations as given, and is closed again.
expect_by_name() {
  tmux_ send-keys -t "$pane" M-s
  wait_for "by Name"
  tmux_ send-keys -t "$pane" n
  wait_for "$1 Stations"
  tmux_ send-keys -t "$pane" Escape
  wait_gone "$1 Stations"
}

# The sample collection is found: by Name lists its thirty stations.
expect_by_name 30

# A newcomer adds a station, saves it and leaves the list: it is written.
tmux_ send-keys -t "$pane" e
wait_for "30 Stations"
tmux_ send-keys -t "$pane" Enter
wait_for "Esc to Quit, Control-Enter to Save"
tmux_ send-keys -t "$pane" "Zed Radio" Tab Utopia Tab Tab 9410 C-j
wait_for "31 Stations"
tmux_ send-keys -t "$pane" Escape
wait_gone "31 Stations"

# Quit as the README says: Alt-L then E.
leave_kestrel
[ -s "$work/b/demo/STATIONS.STM" ] || fail "the demo's sample collection was not made"
"$build/kestrel-stm" dump "$work/b/demo/STATIONS.STM" | grep -q "Zed Radio" ||
  fail "the added station was not written"

# The next demo starts from the file as it was left, the station added in it.
tmux_ send-keys -t "$pane" -l "clear"
tmux_ send-keys -t "$pane" Enter
wait_gone "exit code: 0"
make_demo
expect_by_name 31
leave_kestrel
"$build/kestrel-stm" dump "$work/b/demo/STATIONS.STM" | grep -q "Zed Radio" ||
  fail "the next demo overwrote the station added in the last"
echo "ok"
