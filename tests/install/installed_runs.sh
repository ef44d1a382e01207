# What the tests of an installed tree (make install, the Debian package)
# share. Sourced first by a script run as SCRIPT BUILD_DIR SOURCE_DIR: it
# reads them into `build` and `source_dir`, makes a scratch directory
# `stage` that goes at the end, and gives `fail`. From
# start_terminal_runs on, the script runs programs of the tree in a real
# terminal with the helpers of tests/e2e/tmux_lib.sh and the ones below.
set -u
build=$1
source_dir=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

fail() {
  echo "FAIL: $1"
  exit 1
}

# The tool of the tree under $1 checks the sample station file installed
# with it.
installed_tool_reads_sample() {
  "$1/bin/kestrel-stm" check "$1/share/kestrel/STATIONS.STM" | grep -q "reads correctly" ||
    fail "the installed kestrel-stm does not read the installed sample"
}

# The manual pages given, compressed or not, format without warnings where
# groff is at hand.
pages_format_cleanly() {
  command -v groff >/dev/null || return 0
  local page out
  for page in "$@"; do
    out=$(zcat -f "$page" | groff -man -Tutf8 -ww -z 2>&1)
    [ -z "$out" ] || fail "$(basename "$page"): $out"
  done
}

# tmux_lib's helpers (its `fail` shows the pane) and its cleanup, the
# stage's removal with it.
start_terminal_runs() {
  . "$source_dir/tests/e2e/tmux_lib.sh" "$build" "$source_dir"
  trap 'cleanup; rm -rf "$stage"' EXIT
}

# The program installed under $1 (bin/, share/kestrel/) starts in an 80x25
# pane on the simulated receiver with the installed sample stations, lists
# them by name and ends on Exit.
installed_kestrel_runs() {
  cp "$1/share/kestrel/STATIONS.STM" "$work/"
  build="$1/bin"
  start_kestrel sim
  tmux_ send-keys -t "$pane" M-s
  wait_for "by Name"
  tmux_ send-keys -t "$pane" n
  wait_for "30 Stations"
  tmux_ send-keys -t "$pane" Escape
  exit_kestrel
}

# Whether the pane shows the text, its lines joined where the pane wrapped them.
joined_shows() { [[ $(tmux_ capture-pane -p -J -t "$pane") == *"$1"* ]]; }

# Kestrel from $build with port 1 bound to the Hamlib rig $1: the port has
# no hardware and standard error, after the terminal is given back, says
# why ($2).
hamlib_run() {
  type_kestrel 25 "$1"
  wait_for "exit code: 1"
  wait_for "No hardware for port 1"
  poll joined_shows "kestrel: $1: $2" || fail "stderr did not say: kestrel: $1: $2"
  tmux_ kill-session -t "$pane"
}

# The Hamlib module's own reason for a rig on a device that is not there:
# what a port shows when the module was found and loaded.
missing_rig=hamlib:3073:/nonexistent/ttyUSB9
missing_rig_reason="IO error (serial_open: Unable to open /nonexistent/ttyUSB9 - No such file or directory)"
