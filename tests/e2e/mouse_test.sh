#!/usr/bin/env bash
# The mouse cursor in a real terminal: a terminal says where its pointer is
# only when it reports an event, so the diamond covers no cell until the
# first report, and then stands at the cell reported. Usage:
# mouse_test.sh BUILD_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_lib.sh"

# Up to the status bar, drawn after every row above it.
start_kestrel sim
shows "♦" && fail "the mouse cursor covers a cell before the terminal reported the pointer"

# A press and release of the left button at column 20, row 7 (SGR report),
# on the background, where a click does nothing.
tmux_ send-keys -t "$pane" -l $'\e[<0;20;7M\e[<0;20;7m'
# The character at row $1, column $2 of the pane.
cell() { local line; line=$(screen_row "$1"); echo "${line:$(($2 - 1)):1}"; }
row7_has_cursor() { [ "$(cell 7 20)" = "♦" ]; }
poll row7_has_cursor || fail "the mouse cursor is not at row 7, column 20"
[ "$(screen | grep -o "♦" | wc -l)" = 1 ] || fail "more than one mouse cursor"
[ "$(cell 13 40)" = "▒" ] || fail "the cell at the screen's centre is covered"

exit_kestrel
echo "ok"
