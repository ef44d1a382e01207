#!/usr/bin/env bash
# The real program in a tmux pane that is made smaller than 80x25 and back
# while each kind of screen is open: the main menu, a dialog, the station
# editor and the hour table. While too small the pane asks for 80x25; once
# it is big enough again the whole screen is as it was, and the screen goes
# on from where it was. Usage: resize_test.sh BUILD_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_lib.sh"

# One station, heard at 14 UTC.
printf '%s\n' "station Resize Radio" "country Borealia" "14: 5000 6000" "--: 9000" |
  make_stations "$work/STATIONS.STM"

# The pane as it looks: each run of characters with its colours and
# attributes, blanks with only the colour they show (a blank's foreground
# cannot be seen, and a redraw may clear where the first drawing wrote
# blanks). The clock's minutes may move on meanwhile.
looks() {
  tmux_ capture-pane -p -e -t e2e | sed -E 's/[0-9]{2}:[0-9]{2}/--:--/g' | LC_ALL=C awk '
    function sgr(p,   n, a, i, c) {
      n = split(p, a, ";")
      if (n == 0) { n = 1; a[1] = 0 }
      for (i = 1; i <= n; i++) {
        c = a[i] + 0
        if (c == 0) { fg = "d"; bg = "d"; bold = 0; ul = 0; bl = 0; rev = 0 }
        else if (c == 1) bold = 1; else if (c == 22) bold = 0
        else if (c == 4) ul = 1; else if (c == 24) ul = 0
        else if (c == 5) bl = 1; else if (c == 25) bl = 0
        else if (c == 7) rev = 1; else if (c == 27) rev = 0
        else if (c == 39) fg = "d"; else if (c == 49) bg = "d"
        else if (c == 38 || c == 48) {
          if (a[i + 1] == 5) { v = a[i + 2]; i += 2 } else { v = a[i + 2] "," a[i + 3] "," a[i + 4]; i += 4 }
          if (c == 38) fg = v; else bg = v
        }
        else if ((c >= 30 && c <= 37) || (c >= 90 && c <= 97)) fg = c
        else if ((c >= 40 && c <= 47) || (c >= 100 && c <= 107)) bg = c
      }
    }
    {
      fg = "d"; bg = "d"; bold = 0; ul = 0; bl = 0; rev = 0; out = ""; last = ""; s = $0
      while (s != "") {
        if (match(s, /^\033\[[0-9;]*m/)) {
          sgr(substr(s, 3, RLENGTH - 3)); s = substr(s, RLENGTH + 1); continue
        }
        c = substr(s, 1, 1); s = substr(s, 2)
        key = c == " " ? "blank " (rev ? fg : bg) : fg "/" bg "/" bold ul bl rev
        if (key != last) out = out "{" key "}"
        out = out c; last = key
      }
      print out
    }'
}

# Waits until the program has drawn the whole screen (see wait_settled).
settled() { wait_settled looks; }
# Whether the pane looks as given.
looks_as() { [ "$(looks)" = "$1" ]; }

# Shrinks the pane to each size below 80x25 and back: the size message while
# too small, the same screen as before after.
resize_and_back() {
  settled
  local before w h
  before=$(looks)
  for size in 70x20 80x24 79x25 40x12 20x5; do
    w=${size%x*}
    h=${size#*x}
    tmux_ resize-window -t e2e -x "$w" -y "$h"
    # A narrow pane breaks the notice between words, never inside "80×25".
    if [ "$w" -ge 64 ]; then
      wait_for "Kestrel needs a terminal of at least 80×25; this one is ${w}×${h}."
      wait_for "Enlarge it to go on, or press Ctrl-C to quit."
    elif [ "$w" -ge 26 ]; then
      wait_for "Kestrel needs a terminal of at least"
      wait_for "80×25; this one is ${w}×${h}."
    else
      wait_for "Kestrel needs a"
      wait_for "80×25;"
    fi
    tmux_ resize-window -t e2e -x 80 -y 25
    poll looks_as "$before" || {
      diff <(echo "$before") <(looks) | head -20
      fail "$1: after ${w}x${h} and back the screen is not as it was"
    }
  done
}

start_kestrel sim
resize_and_back "the main menu"

# A dialog with a frequency half typed: the rest typed after the resizes.
tmux_ send-keys -t e2e f
wait_for "Enter 0 - 456000.00 KHz"
tmux_ send-keys -t e2e 71
wait_for "71"
resize_and_back "the frequency dialog"
tmux_ send-keys -t e2e 20 C-j
wait_for "|Freq   7120.00|"

# The station editor.
tmux_ send-keys -t e2e e
wait_for "1 Station"
tmux_ send-keys -t e2e Down Enter
wait_for "Esc to Quit, Control-Enter to Save"
wait_for "Borealia"
resize_and_back "the station editor"
tmux_ send-keys -t e2e Escape
wait_for "Add Station"
tmux_ send-keys -t e2e Escape
wait_gone "Add Station"

# The hour table: after the resizes Enter still tunes the first frequency.
tmux_ send-keys -t e2e M-s t
wait_for " UTC "
tmux_ send-keys -t e2e 1 4 Enter
wait_for "Start Time 1400 UTC, Next Hour, and Primaries"
resize_and_back "the hour table"
tmux_ send-keys -t e2e Enter
wait_for "|Freq   5000.00|"
tmux_ send-keys -t e2e Escape
wait_for " UTC "
tmux_ send-keys -t e2e Escape
wait_gone " UTC "
exit_kestrel
echo "ok"
