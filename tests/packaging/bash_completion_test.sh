#!/usr/bin/env bash
# kestrel-stm's bash completion, sourced as bash-completion sources it and
# asked as bash asks it (COMP_WORDS, COMP_CWORD; the answer in COMPREPLY):
# a table of command lines and what completes the last word, in a directory
# of station files, CSV files and others; then every command and option
# that the built kestrel-stm's --help lists is offered.
# Usage: bash_completion_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

. "$source_dir/packaging/bash-completion/kestrel-stm"
completer=$(complete -p kestrel-stm | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
[ -n "$completer" ] || { echo "FAIL: no completion for kestrel-stm"; exit 1; }

cd "$scratch" || exit 1
touch A.STM b.stm sked-b26.csv notes.txt STATIONS.STM.bak season.ZIP
mkdir sub
touch sub/C.STM "sub/Two words.csv" sub/A26all00.TXT

# What completes the last word of the line (one that ends in a space
# completes a new, empty word), sorted, on one line.
completions() {
  local line=$1
  read -r -a COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMPREPLY=()
  "$completer" kestrel-stm "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

check() {
  local got
  got=$(completions "$1")
  if [ "$got" != "$2" ]; then
    echo "FAIL: '$1' completes to '$got', not '$2'"
    failures=$((failures + 1))
  fi
}

commands="check dump export-csv follow import-aoki import-csv import-eibi import-hfcc log merge now plan receptions scan tune whatson"
stations="A.STM b.stm sub"
csvs="sked-b26.csv sub"
either="A.STM b.stm notes.txt season.ZIP sked-b26.csv sub"
# The metre bands as the program's own table gives them (kestrel-stm names
# them all when asked for a band it does not know), sorted as completions are.
bands=$("$build/kestrel-stm" now --band 0 2>&1 | sed -n 's/.*the bands are \(.*\) (metres).*/\1/p' |
  tr ' ' '\n' | sort | tr '\n' ' ' | sed 's/ $//')
[ -n "$bands" ] || { echo "FAIL: kestrel-stm names no metre bands"; exit 1; }
bands_of_1=$(tr ' ' '\n' <<<"$bands" | grep '^1' | tr '\n' ' ' | sed 's/ $//')
while IFS='|' read -r line want; do
  check "$line" "$want"
done <<END
kestrel-stm |$commands
kestrel-stm im|import-aoki import-csv import-eibi import-hfcc
kestrel-stm --|--help --version
kestrel-stm dump |$stations
kestrel-stm dump s|sub
kestrel-stm dump sub/|sub/C.STM
kestrel-stm import-hfcc sub/|sub/A26all00.TXT
kestrel-stm now sub/|sub/A26all00.TXT sub/C.STM sub/Two words.csv
kestrel-stm check -- |$stations
kestrel-stm export-csv --|--help --version
kestrel-stm import-csv |$csvs
kestrel-stm import-csv sked-b26.csv |$stations
kestrel-stm import-eibi |$csvs
kestrel-stm import-eibi sked-b26.csv |$stations
kestrel-stm import-eibi --lang E sked-b26.csv |$stations
kestrel-stm import-eibi --active sked-b26.csv |$stations
kestrel-stm import-eibi --lang |
kestrel-stm import-eibi sked-b26.csv A.STM |
kestrel-stm import-eibi --|--active --help --itu --lang --on --station --target --version
kestrel-stm import-hfcc |notes.txt season.ZIP sub
kestrel-stm import-hfcc sub/A26all00.TXT |$stations
kestrel-stm import-aoki |notes.txt sub
kestrel-stm import-aoki notes.txt A.STM |
kestrel-stm merge A.STM b.stm |$stations
kestrel-stm merge A.STM b.stm OUT.STM |
kestrel-stm now |$either
kestrel-stm now A.STM |$either
kestrel-stm now A.STM sub/A26all00.TXT |$either
kestrel-stm now A.STM --band |$bands
kestrel-stm now A.STM --band 1|$bands_of_1
kestrel-stm now --hour 2|20 21 22 23
kestrel-stm now --station BBC |$either
kestrel-stm now --csv |$either
kestrel-stm now A.STM --c|--country --csv
kestrel-stm now --|--at --band --country --csv --help --hour --khz --lang --maybe --next --qth --station --target --version --within
kestrel-stm now A.STM --qth |
kestrel-stm now --within 500 |$either
kestrel-stm whatson |
kestrel-stm whatson 9410 |$either
kestrel-stm whatson --tolerance 3 9410 |$either
kestrel-stm whatson 9410 A.STM |$either
kestrel-stm whatson --|--at --country --csv --help --hour --lang --maybe --qth --station --target --tolerance --version --within
kestrel-stm log --mode |AM CW FAX FM LSB RTTY USB
kestrel-stm log --sinpo 45444 --mode U|USB
kestrel-stm log --schedule |$either
kestrel-stm log --sinpo 45444 --schedule A.STM --schedule sub/|sub/A26all00.TXT sub/C.STM sub/Two words.csv
kestrel-stm log --log |$csvs
kestrel-stm log --sinpo 45444 |
kestrel-stm log --note 'a' --s|--schedule --sinpo --sio --station
kestrel-stm receptions --log |$csvs
kestrel-stm receptions --since 2027-01-05 |
kestrel-stm receptions --|--adif --adx --help --log --since --station --version
kestrel-stm tune |
kestrel-stm tune 9420 --|--bandwidth --help --mode --rig --version
kestrel-stm tune 9420 --mode |AM CW FAX FM LSB RTTY USB
kestrel-stm tune --mode U|USB
kestrel-stm tune 9420 --bandwidth |inter narr wide
kestrel-stm tune 9420 --rig |hamlib: rigctld: rigctld:localhost:4532
kestrel-stm tune --rig rigctld:localhost 9420 |
kestrel-stm plan |$either
kestrel-stm plan A.STM sked-b26.csv |$either
kestrel-stm plan --station BBC A.STM |$either
kestrel-stm plan --days 3 |$either
kestrel-stm plan --systemd |- sub
kestrel-stm plan --systemd s|sub
kestrel-stm plan --|--at --band --bandwidth --before --cron --days --help --khz --maybe --mode --station --systemd --version
kestrel-stm plan --mode |AM CW FAX FM LSB RTTY USB
kestrel-stm follow |$either
kestrel-stm follow A.STM sked-b26.csv |$either
kestrel-stm follow A.STM --every 250 |$either
kestrel-stm follow A.STM --|--csv --every --help --rig --tolerance --version
kestrel-stm follow A.STM --rig |hamlib: rigctld: rigctld:localhost:4532
END

# Every command the tool's usage lists, and every option of each.
help=$("$build/kestrel-stm" --help)
command=""
while IFS= read -r row; do
  if [[ $row =~ ^\ \ ([a-z][a-z-]*) ]]; then
    command=${BASH_REMATCH[1]}
    [[ " $(completions "kestrel-stm ") " == *" $command "* ]] ||
      { echo "FAIL: the command $command is not completed"; failures=$((failures + 1)); }
  elif [[ $row =~ ^\ {6}(--[a-z-]+) ]]; then
    option=${BASH_REMATCH[1]}
    [[ " $(completions "kestrel-stm $command --") " == *" $option "* ]] ||
      { echo "FAIL: $command's option $option is not completed"; failures=$((failures + 1)); }
  elif [[ $row =~ ^\ \ (--[a-z-]+) ]]; then
    option=${BASH_REMATCH[1]}
    [[ " $(completions "kestrel-stm --") " == *" $option "* ]] ||
      { echo "FAIL: the option $option is not completed"; failures=$((failures + 1)); }
  fi
done <<<"$help"
[ -n "$command" ] || { echo "FAIL: no command read from kestrel-stm --help"; exit 1; }

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
