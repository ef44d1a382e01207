#!/usr/bin/env bash
# The tuning log in a real terminal against the receiver on a pseudo-terminal:
# with KESTREL_LOG, Freq, -Channel-, Up and Down each append their line to a
# new file after its header; a log that cannot be opened changes nothing on
# the screen or the line and is said once on standard error after the end
# (a directory said to be one); a last line torn by a full disk is ended
# before the next run's first line.
# Usage: tuning_log_test.sh BUILD_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_lib.sh"

log="$work/tunings.csv"
kestrel_env="KESTREL_LOG='$log'"
start_kestrel
fill_entry f "Enter 0 - 456000.00 KHz" 7120 C-j
expect_sent "H0F00712000"
fill_entry c "Enter 0 - 199" 5 C-j
expect_sent "H0C005"
wait_for_status "|Chl 005|"
tmux_ send-keys -t e2e u
expect_sent "H0C006"
wait_for_status "|Chl 006|"
tmux_ send-keys -t e2e d
expect_sent "H0C005"
wait_for_status "|Chl 005|"
exit_kestrel
expect_sent "H0"  # the one of the way out

[ "$(head -n 1 "$log")" = "utc,khz,mode,bandwidth,gain,attenuator,channel,source,station" ] ||
  fail "the log's header: $(head -n 1 "$log")"
# Each line: a UTC time, then the settings the receiver reported, the
# channel and the source.
grep -Eq '^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z,7120\.00,AM,Wide,Fast,Off,,Freq,$' \
  <(sed -n 2p "$log") || fail "the Freq line: $(sed -n 2p "$log")"
sources=$(tail -n +2 "$log" | cut -d, -f7,8 | tr '\n' ' ')
[ "$sources" = ",Freq 5,-Channel- 6,Up 5,Down " ] || fail "the channels and sources: $sources"

# A log in a directory that does not exist: the same tunings, said once.
kestrel_env="KESTREL_LOG='$work/missing/tunings.csv'"
start_kestrel
fill_entry f "Enter 0 - 456000.00 KHz" 7130 C-j
expect_sent "H0F00713000"
wait_for_status "|Freq   7130.00|"
fill_entry f "Enter 0 - 456000.00 KHz" 7140 C-j
expect_sent "H0F00714000"
wait_for_status "|Freq   7140.00|"
leave_kestrel
# The note's line, wrapped lines joined.
said=$(tmux_ capture-pane -p -J -t "$pane" | grep -c "the tuning log could not be opened: path not found")
[ "$said" = 1 ] || fail "the failed log was said $said times"
[ ! -e "$work/missing" ] || fail "a directory was made for the log"

expect_sent "H0"

# A log that names a directory: said to be one.
mkdir "$work/logs"
kestrel_env="KESTREL_LOG='$work/logs'"
tmux_ kill-session -t "$pane"
start_kestrel
fill_entry f "Enter 0 - 456000.00 KHz" 7150 C-j
expect_sent "H0F00715000"
leave_kestrel
expect_sent "H0"
tmux_ capture-pane -p -J -t "$pane" | grep -qF "$work/logs: the tuning log could not be opened: is a directory" ||
  fail "the directory was not said to be one"

# A last line torn by a full disk is ended before the next run's first line.
printf 'utc,khz\n2027-01-05T04:5' >"$log"
kestrel_env="KESTREL_LOG='$log'"
tmux_ kill-session -t "$pane"
start_kestrel
fill_entry f "Enter 0 - 456000.00 KHz" 7160 C-j
expect_sent "H0F00716000"
exit_kestrel
[ "$(sed -n 2p "$log")" = "2027-01-05T04:5" ] || fail "the torn line: $(sed -n 2p "$log")"
sed -n 3p "$log" | grep -Eq '^[0-9T:Z-]+,7160\.00,AM,' || fail "the next line: $(sed -n 3p "$log")"
echo "ok"
