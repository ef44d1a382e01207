#!/usr/bin/env bash
# Load Data in a real terminal: in a directory with two station files, a
# sub-directory and a file of another kind, the list shows the sub-directory
# first and then the two *.STM files; choosing the other file makes the
# station screens show its stations.
# Usage: load_data_test.sh BUILD_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_lib.sh"

make_stations "$work/STATIONS.STM" <<'STATIONS'
station Alpha Radio
country Utopia
00: 5000
station Beta Radio
country Borealia
00: 6000
STATIONS
make_stations "$work/OTHER.STM" <<'STATIONS'
station Gamma Radio
country Utopia
00: 7000
STATIONS
mkdir "$work/archive"
echo "not a station file" >"$work/notes.txt"
# Fixed dates, one with a one-digit month (shown with a blank in front) and
# one with two digits, so the rows read the same on any day of the year.
touch -d '2026-03-07 12:00' "$work/OTHER.STM" "$work/archive"
touch -d '2026-11-24 12:00' "$work/STATIONS.STM"
# The date the system gives a file, in the list's picture Mm/dd/yy: the fixed
# one, or under faketime, which shifts what stat reads, the shifted one.
file_date() { date -r "$1" '+%_m/%d/%y'; }

start_kestrel

tmux_ send-keys -t e2e M-s n
wait_for "2 Stations"
wait_for "Alpha Radio"
tmux_ send-keys -t e2e Escape
wait_gone "2 Stations"

# The list, under the mask's full path: the parent and the sub-directory,
# then the files by name; the other file is one further down.
tmux_ send-keys -t e2e M-l l
wait_for "/*.STM "
# The parent's date is whatever the scratch directory's parent has: the
# date is cut from each row (a month of one digit has a blank in front) and
# the fixed dates are checked on their own.
listed() { screen | sed -n '8,11p' | sed -E 's|.*│(.*) [ 0-9][0-9]/[0-9]{2}/[0-9]{2} .*|\1|'; }
expected=$(printf '%s\n' " ..                <dir>" " archive           <dir>" \
  " OTHER.STM           951" " STATIONS.STM       1898")
dated() { screen | sed -n '8,11p' | sed -E 's|.*│ *([^ ]+) .* ([ 0-9][0-9]/[0-9]{2}/[0-9]{2}) .*|\1 \2|'; }
list_is_expected() { [ "$(listed)" = "$expected" ]; }
poll list_is_expected || fail "the file list is: $(listed)"
[ "$(file_date "$work/OTHER.STM") $(file_date "$work/STATIONS.STM")" = " 3/07/26 11/24/26" ] ||
  [ -n "${FAKETIME:-}" ] || fail "touch did not give the files their dates"
dates_are_expected() {
  [ "$(dated | tail -n 3)" = "$(printf '%s\n' "archive $(file_date "$work/archive")" \
    "OTHER.STM $(file_date "$work/OTHER.STM")" "STATIONS.STM $(file_date "$work/STATIONS.STM")")" ]
}
poll dates_are_expected || fail "the file list's dates are: $(dated)"
shows notes.txt && fail "a file of another kind is listed"
tmux_ send-keys -t e2e Down Down Enter
wait_gone "OTHER.STM"

# Both station screens now read the other file.
tmux_ send-keys -t e2e M-s n
wait_for "1 Station"
wait_for "Gamma Radio"
shows "Alpha Radio" && fail "by Name still shows the first file's stations"
tmux_ send-keys -t e2e Escape
wait_gone "1 Station"
tmux_ send-keys -t e2e e
wait_for "1 Station"
wait_for "Gamma Radio"
tmux_ send-keys -t e2e Escape
wait_gone "1 Station"
exit_kestrel
echo "ok"
