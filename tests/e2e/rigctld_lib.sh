# What the end-to-end scripts of the rigctld protocol share, sourced after
# tmux_lib.sh: Kestrel serving it, and Hamlib's own rigctld on its dummy rig
# (rigctld_pid, stop_rigctld) for the scripts that drive a real one.

# Starts Kestrel in pane $pane on the line given (default: the pty receiver)
# serving the rigctld protocol on a port nobody holds, which it sets in
# `port`: a port another program takes meanwhile makes Kestrel refuse to
# start, and another one is tried. KESTREL_RIGCTLD stays set in the tmux
# server's environment for the sessions started after it.
start_kestrel_serving() {
  local line=${1:-$receiver} started=""
  for _ in $(seq 1 20); do
    port=$((20000 + RANDOM % 40000))
    tmux_ set-environment -g KESTREL_RIGCTLD "$port"
    type_kestrel 25 "$line"
    poll eval 'shows "Kestrel ═" || shows "exit code: 1"' || fail "Kestrel neither started nor refused"
    if shows "Kestrel ═"; then
      started=yes
      break
    fi
    tmux_ kill-session -t "$pane"
  done
  [ -n "$started" ] || fail "no free port for the server"
  wait_for "|UTC "
}

# Ends the script as skipped (77) when Hamlib's rigctld and rigctl are not
# installed.
need_hamlib_utils() {
  command -v rigctld >/dev/null && command -v rigctl >/dev/null || {
    echo "rigctld and rigctl are not installed (libhamlib-utils)"
    exit 77
  }
}

rigctld_pid=""
stop_rigctld() { stop_pid rigctld_pid; }

# Whether something listens on 127.0.0.1:$1, read from the kernel's table of
# TCP sockets rather than by connecting: rigctld 4.5 closes a finished
# connection's descriptor more than once, so a probe that connects and goes
# can take down the connection Kestrel opens right after it.
listening() {
  grep -q "^ *[0-9]*: 0100007F:$(printf %04X "$1") [0-9A-F:]* 0A " /proc/net/tcp
}

# rigctld on the dummy rig on `port` (the same one again when it is set);
# a port someone else holds makes rigctld end at once, and another is tried.
start_rigctld() {
  local tries=${1:-20}
  for _ in $(seq 1 "$tries"); do
    [ -n "${port:-}" ] || port=$((20000 + RANDOM % 40000))
    rigctld -m 1 -T 127.0.0.1 -t "$port" >/dev/null 2>&1 &
    rigctld_pid=$!
    for _ in $(seq 1 100); do
      listening "$port" && return 0
      kill -0 "$rigctld_pid" 2>/dev/null || break
      sleep 0.1
    done
    stop_rigctld
    [ "$tries" -gt 1 ] && port=""
  done
  fail "rigctld did not start"
}
