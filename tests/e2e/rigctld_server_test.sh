#!/usr/bin/env bash
# Kestrel as a rigctld server (KESTREL_RIGCTLD), in a real terminal against
# the receiver on a pseudo-terminal, with Hamlib's own client: rigctl -m 2
# sets the frequency and the mode (the receiver gets the commands, the status
# bar shows its reply) and reads them back; bad input is answered and the
# connection stays; the menus work beside a connected client; a port already
# taken stops a second Kestrel at start with the reason.
# Usage: rigctld_server_test.sh BUILD_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_lib.sh"
. "$(dirname "$0")/rigctld_lib.sh"
command -v rigctl >/dev/null || { echo "rigctl (libhamlib-utils) not installed"; exit 77; }

freq="Enter 0 - 456000.00 KHz"
start_receiver

start_kestrel_serving

rig() { rigctl -m 2 -r "127.0.0.1:$port" "$@" 2>"$work/rigctl.err"; }

# Hamlib's client opens (it reads \dump_state) and tunes: the receiver gets
# the frequency command and the status bar shows what it reported.
rig F 9410000 || fail "rigctl F failed: $(cat "$work/rigctl.err")"
expect_sent "H0F00941000"
wait_for_status "|Freq   9410.00|Chl 000|    |Mode AM  |Band Wide |Gain Fast|Att Off|"
[ "$(rig f)" = "9410000" ] || fail "rigctl f answered '$(rig f)'"
[ "$(rig m | tr '\n' ' ')" = "AM 6000 " ] || fail "rigctl m answered '$(rig m)'"

rig M USB 2400 || fail "rigctl M failed: $(cat "$work/rigctl.err")"
expect_sent "H0D2B1"
wait_for_status "|Mode USB |Band Inter|"
[ "$(rig m | tr '\n' ' ')" = "USB 2400 " ] || fail "rigctl m answered '$(rig m)' after M"

# A raw client: a line with a NUL is answered RPRT -1, the next line is
# answered as usual, and the connection stays open while the user tunes.
exec 3<>"/dev/tcp/127.0.0.1/$port" || fail "no connection to the server"
printf 'f\0m\nf\n' >&3
read -r -t 10 -u 3 answer || fail "no answer to the line with a NUL"
[ "$answer" = "RPRT -1" ] || fail "the line with a NUL was answered '$answer'"
read -r -t 10 -u 3 answer || fail "no answer after the bad line"
[ "$answer" = "9410000" ] || fail "f after the bad line was answered '$answer'"

# The menus work beside the connected client, and f then answers the
# user's own tuning.
fill_entry f "$freq" 7120 C-j
expect_sent "H0F00712000"
wait_for_status "|Freq   7120.00|"
printf '+f\n' >&3
read -r -t 10 -u 3 answer && [ "$answer" = "get_freq:" ] || fail "the extended reply began '$answer'"
read -r -t 10 -u 3 answer && [ "$answer" = "Frequency: 7120000" ] || fail "the frequency was '$answer'"
read -r -t 10 -u 3 answer && [ "$answer" = "RPRT 0" ] || fail "the extended reply ended '$answer'"
printf 'q\n' >&3
read -r -t 10 -u 3 answer && [ "$answer" = "RPRT 0" ] || fail "q was answered '$answer'"
exec 3<&-

# A second Kestrel asking for the same port does not start, says why, and
# gives the terminal back.
first_pane=$pane
pane=second
type_kestrel 25 none
wait_for "kestrel: KESTREL_RIGCTLD=$port: Address already in use"
wait_for "exit code: 1"
poll test -s "$work/stty.after" || fail "the shell did not run after the refused start"
cmp -s "$work/stty.before" "$work/stty.after" || fail "the terminal's settings were not given back"
tmux_ kill-session -t second
pane=$first_pane

exit_kestrel
echo "ok"
