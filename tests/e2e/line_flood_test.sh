#!/usr/bin/env bash
# The receiver floods the line of the real program with random bytes and
# escape sequences while the menus are used in a real terminal: every byte
# the program sends to the terminal is captured, and none of the line's
# escape sequences or C1 controls is among them; the program still answers
# its keys and ends normally. Usage: line_flood_test.sh BUILD_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_lib.sh"
command -v perl >/dev/null || { echo "perl not installed"; exit 77; }

tmux_ new-session -d -s rx -x 80 -y 25 "'$build/tests/pty_noise' '$work/slave' 60; sleep 30"
poll test -s "$work/slave" || pane=rx fail "the noisy receiver did not start"

# The pane's output is captured from before the program's first byte.
tmux_ new-session -d -s e2e -x 80 -y 25 \
  "cd '$work' && while [ ! -e go ]; do sleep 0.05; done;
   TERM=xterm-256color KESTREL_MOUSE=0 KESTREL_COM1='$(cat "$work/slave")' '$build/kestrel' 1 0;
   echo EXIT=\$?; sleep 30"
tmux_ pipe-pane -o -t e2e "cat >> '$work/terminal.out'"
touch "$work/go"
wait_for "Kestrel ═"
wait_for "|UTC "

# Each key is waited for by what it changes on the screen: the status bar
# keeps "|Mode " and "|Band " once the first Up has shown them, so the menu
# and the window must close as well.
for _ in 1 2 3; do
  tmux_ send-keys -t e2e M-l
  wait_for "Load Data"
  tmux_ send-keys -t e2e Escape
  wait_gone "Load Data"
  tmux_ send-keys -t e2e u
  wait_for "|Mode "
  tmux_ send-keys -t e2e p
  wait_for "Control Settings"
  tmux_ send-keys -t e2e Enter
  wait_gone "Control Settings"
  wait_for "|Band "
done
tmux_ send-keys -t e2e M-l
wait_for "Exit"
tmux_ send-keys -t e2e e
wait_for "EXIT=0"
poll grep -qs "EXIT=0" "$work/terminal.out" || fail "the terminal's output was not captured"

# Everything the program wrote: valid UTF-8 without C1 controls, and every
# ESC starts a sequence the screen renderer itself sends.
perl -e '
  use strict; use Encode;
  local $/; my $raw = <STDIN>;
  my $text = eval { decode("UTF-8", $raw, Encode::FB_CROAK) };
  defined $text or do { print "not UTF-8\n"; exit 1 };
  $text =~ /[\x{80}-\x{9F}]/ and do { print "a C1 control\n"; exit 1 };
  $text =~ /PWNED/ and do { print "the window title sequence came through\n"; exit 1 };
  $text =~ s/\e\[[0-9;?<>=]*[ -\/]*[@-~]//g;   # CSI
  $text =~ s/\e\][^\a\e]*(\a|\e\\)//g;         # OSC
  $text =~ s/\e[()][0-9A-Za-z]//g;            # character sets
  $text =~ s/\e[78=>MDEH]//g;                 # cursor save, keypad, index
  if ($text =~ /(.{0,20})\e(.{0,20})/s) { print "a stray ESC: ", quotemeta("$1\e$2"), "\n"; exit 1 }
' <"$work/terminal.out" || fail "the terminal was sent bytes from the line"
echo "ok"
