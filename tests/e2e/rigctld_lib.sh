# What the end-to-end scripts of Kestrel's rigctld server share, sourced
# after tmux_lib.sh.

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
