#!/usr/bin/env bash
# kestrel-stm follow against Hamlib's real rigctld on the dummy rig, the
# frequency changed with Hamlib's own client (rigctl): piped, a line a
# change naming what a station file and an EiBi schedule have on the air
# there (nearest first, the maybe last); with --csv, a row a station; the
# rigctld stopped (the rig is said lost) and started again on the same port
# (follow picks up again). On a terminal: the lines redrawn in place, the
# name changing with the frequency, and q, Ctrl-C or SIGTERM ending it with
# the terminal's settings as they were. Every broadcast of the fixtures is on the
# air all day, so no answer depends on the clock.
# Usage: stm_follow_test.sh BUILD_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_lib.sh"
. "$(dirname "$0")/rigctld_lib.sh"

need_hamlib_utils

follow_pid=""
stop_follow() { stop_pid follow_pid; }
trap 'stop_follow; stop_rigctld; cleanup' EXIT

rig() { rigctl -m 2 -r "127.0.0.1:$port" "$@" >/dev/null 2>&1; }

{
  echo "station Radio Allday"
  echo "country Testland"
  for hour in $(seq -w 0 23); do echo "$hour: 9410"; done
  echo "station Second Voice"
  echo "country Testland"
  for hour in $(seq -w 0 23); do echo "$hour: 9415"; done
} | make_stations "$work/STATIONS.STM"
{
  echo "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;Start:60;Stop:60;"
  echo "7300;0000-2400;;RUS;Радио России;R;Eu;;;;"
  echo "9412;0000-2400;irr;D;Irregular;D;Eu;;;;"
} >"$work/eibi.csv"

start_rigctld
rig F 6000000

# The output file holds a line (or a row) that has every text given.
has_line() {
  local file=$1 line
  shift
  while IFS= read -r line; do
    local all=yes text
    for text in "$@"; do [[ $line == *"$text"* ]] || all=""; done
    [ -n "$all" ] && return 0
  done <"$file"
  return 1
}
wait_line() {
  poll has_line "$@" || {
    echo "--- $1 ---"
    cat "$1"
    echo "--- stderr ---"
    cat "$work/follow.err"
    fail "follow never wrote a line with: ${*:2}"
  }
}
follow_in_background() {
  "$build/kestrel-stm" follow "$work/STATIONS.STM" "$work/eibi.csv" --every 100 \
    --rig "rigctld:127.0.0.1:$port" "$@" >"$work/follow.out" 2>"$work/follow.err" &
  follow_pid=$!
}

# A rig that cannot be reached at the start: one line naming it, exit 1.
closed=$((port + 1))
while listening "$closed"; do closed=$((closed + 1)); done
status=0
"$build/kestrel-stm" follow "$work/STATIONS.STM" --rig "rigctld:127.0.0.1:$closed" \
  >"$work/follow.out" 2>"$work/follow.err" || status=$?
[ "$status" = 1 ] || fail "follow without a rig ended $status"
grep -q "^kestrel-stm: rigctld:127.0.0.1:$closed: the rig cannot be reached: " "$work/follow.err" ||
  fail "follow without a rig said: $(cat "$work/follow.err")"

# Piped: a line a change; a station file and an EiBi schedule, each line
# tagged with its source.
follow_in_background
wait_line "$work/follow.out" "6000.000 kHz" "nothing on the air within 5 kHz"
rig F 9410000
wait_line "$work/follow.out" "9410.000 kHz" \
  "9410.00 Radio Allday 0000-2400 [STM]; 9415.00 Second Voice 0000-2400 [STM]; 9412.00 Irregular 0000-2400 D Eu [EiBi] (maybe)"
rig F 7300000
wait_line "$work/follow.out" "7300.000 kHz" "7300.00 Радио России 0000-2400 R Eu [EiBi]"
[ "$(grep -c '7300.000 kHz' "$work/follow.out")" = 1 ] || fail "follow wrote a line without a change"

# The rig gone and back on the same port.
stop_rigctld
wait_line "$work/follow.out" "rigctld:127.0.0.1:$port: rig lost, trying again every second"
start_rigctld 1
rig F 9415000
wait_line "$work/follow.out" "9415.000 kHz" "9415.00 Second Voice 0000-2400"
stop_follow

# --csv: the header, then a row a station on the air, with its source.
follow_in_background --csv
wait_line "$work/follow.out" "utc,khz,mode,s_meter,station_khz,station,hours,language,target,on_air,source"
rig F 9412000
wait_line "$work/follow.out" ",9412.000,\"" ",9412.00,\"Irregular\",0000-2400,\"D\",\"Eu\",maybe,EiBi"
wait_line "$work/follow.out" ",9412.000,\"" ",9410.00,\"Radio Allday\",0000-2400,\"\",\"\",yes,STM"
stop_follow
grep -q '^[0-9-]*T[0-9:]*Z,9412.000,"[A-Z]*",S[0-9+]*,9415.00,"Second Voice",' "$work/follow.out" ||
  fail "no row for Second Voice: $(cat "$work/follow.out")"

# On a terminal, ended by q, by Ctrl-C and by SIGTERM (exit code 143).
for key in q C-c TERM; do
  pane="follow-$key"
  tmux_ new-session -d -s "$pane" -x 80 -y 12 "env PS1='$prompt' bash --norc --noprofile"
  wait_for "${prompt% }"
  rm -f "$work/stty.after" "$work/follow.pid"
  rig F 9410000
  # The process says its id and becomes follow, so that it can be stopped by it.
  run="cd '$work'; stty -g >stty.before; TERM=xterm-256color sh -c 'echo \$\$ >follow.pid;"
  run+=" exec \"\$0\" follow STATIONS.STM eibi.csv --every 100 --rig rigctld:127.0.0.1:$port'"
  run+=" '$build/kestrel-stm';"
  run+=" echo \"exit code: \$?\"; stty -g >stty.after"
  tmux_ send-keys -t "$pane" -l "$run"
  tmux_ send-keys -t "$pane" Enter
  wait_for "9410.000 kHz"
  wait_for "On the air within 5 kHz:"
  wait_for "Radio Allday"
  wait_for "q quits"
  rig F 7300000
  wait_for "Радио России"
  poll hidden "Radio Allday" || fail "the lines were not redrawn in place"
  [ "$(screen | grep -c 'kHz  ')" = 1 ] || fail "more than one head line on the terminal"
  if [ "$key" = TERM ]; then
    kill -TERM "$(cat "$work/follow.pid")" || fail "no follow to stop"
    wait_for "exit code: 143"
  else
    tmux_ send-keys -t "$pane" "$key"
    wait_for "exit code: 0"
  fi
  poll test -s "$work/stty.after" || fail "the shell did not run after follow"
  cmp -s "$work/stty.before" "$work/stty.after" || fail "the terminal's settings were not given back"
done
echo "PASS"
