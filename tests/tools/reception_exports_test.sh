#!/usr/bin/env bash
# kestrel-stm's exports of the reception log read back by readers that are
# not its own: the .adi by the npm package adif-parser-ts under node (with
# "adi"; skipped, 77, where it is not installed in BUILD_DIR/npm), the ADX
# by libxml2's xmllint (with "adx"). Receptions of a name beyond ASCII, of
# SSB and of a note full of XML's special characters are logged, exported
# and every field read back.
# Usage: reception_exports_test.sh BUILD_DIR SOURCE_DIR adi|adx
set -u
build=$(cd "$1" && pwd)
form=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
stm=$build/kestrel-stm
log=$scratch/receptions.csv

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

logged() {
  "$stm" log --log "$log" "$@" >/dev/null || fail "log $*"
}
logged --sinpo 45444 --khz 9410 --at 2027-01-05T06:12:09 --station 'Radio Österreich' \
  --note 'Grüße <from> "Wien" & more'
logged --sio 353 --khz 5995.25 --mode lsb --at 2027-01-05T23:59 --station 'Радио России'
logged --sinpo 25232 --khz 7300 --mode cw --at 2027-01-06T00:00:30

if [ "$form" = adi ]; then
  reader=$build/npm/node_modules
  [ -f "$reader/adif-parser-ts/package.json" ] || { echo "SKIP: adif-parser-ts is not installed"; exit 77; }
  command -v node >/dev/null 2>&1 || { echo "SKIP: no node"; exit 77; }
  "$stm" receptions --adif --log "$log" >"$scratch/log.adi" || fail "receptions --adif"
  LC_ALL=C grep -q '[^ -~]' <(tr -d '\n' <"$scratch/log.adi") && fail "the .adi holds more than printable ASCII"
  # The reader takes each value as the length its tag gives; the file is read
  # byte for byte, so a length that counts anything but bytes shows.
  NODE_PATH=$reader node - "$scratch/log.adi" >"$scratch/read.json" <<'JS' || fail "adif-parser-ts"
const { AdifParser } = require('adif-parser-ts');
const text = require('fs').readFileSync(process.argv[2], 'latin1');
process.stdout.write(JSON.stringify(AdifParser.parseAdi(text)));
JS
  expected='{"header":{"text":"Receptions logged by Kestrel, exported as ADIF","adif_ver":"3.1.4","programid":"Kestrel","programversion":"'"$("$stm" --version | cut -d' ' -f2)"'"},"records":[{"qso_date":"20270105","time_on":"061209","freq":"9.410","mode":"AM","swl":"Y","rst_rcvd":"45444","call":"Radio Osterreich","name":"Radio Osterreich","comment":"Grusse <from> \"Wien\" & more","app_kestrel_sinpo":"45444"},{"qso_date":"20270105","time_on":"235900","freq":"5.99525","mode":"SSB","submode":"LSB","swl":"Y","rst_rcvd":"353","call":"Radio Rossii","name":"Radio Rossii","app_kestrel_sinpo":"353"},{"qso_date":"20270106","time_on":"000030","freq":"7.300","mode":"CW","swl":"Y","rst_rcvd":"25232","app_kestrel_sinpo":"25232"}]}'
  got=$(cat "$scratch/read.json")
  [ "$got" = "$expected" ] || fail "adif-parser-ts read
  $got
not
  $expected"
else
  command -v xmllint >/dev/null 2>&1 || { echo "FAIL: no xmllint (libxml2-utils)"; exit 1; }
  "$stm" receptions --adx --log "$log" >"$scratch/log.adx" || fail "receptions --adx"
  xmllint --noout "$scratch/log.adx" || fail "the ADX is not well-formed XML"
  # RECORD's field, or an APP field's by FIELDNAME, of record N.
  field() {
    xmllint --xpath "string(/ADX/RECORDS/RECORD[$1]/$2)" "$scratch/log.adx"
  }
  check() {
    local got
    got=$(field "$1" "$2")
    [ "$got" = "$3" ] || fail "record $1's $2 is \"$got\", not \"$3\""
  }
  check 1 QSO_DATE 20270105
  check 1 TIME_ON 061209
  check 1 FREQ 9.410
  check 1 MODE AM
  check 1 SWL Y
  check 1 RST_RCVD 45444
  check 1 CALL 'Radio Osterreich'
  check 1 NAME 'Radio Osterreich'
  check 1 NAME_INTL 'Radio Österreich'
  check 1 COMMENT 'Grusse <from> "Wien" & more'
  check 1 COMMENT_INTL 'Grüße <from> "Wien" & more'
  check 1 'APP[@PROGRAMID="Kestrel"][@FIELDNAME="SINPO"]' 45444
  check 2 MODE SSB
  check 2 SUBMODE LSB
  check 2 FREQ 5.99525
  check 2 RST_RCVD 353
  check 2 NAME_INTL 'Радио России'
  check 2 NAME 'Radio Rossii'
  check 3 TIME_ON 000030
  check 3 QSO_DATE 20270106
  check 3 MODE CW
  [ "$(xmllint --xpath 'count(/ADX/RECORDS/RECORD[3]/*)' "$scratch/log.adx")" = 7 ] ||
    fail "record 3 has other fields than its 7"
  [ "$(xmllint --xpath 'string(/ADX/HEADER/ADIF_VER)' "$scratch/log.adx")" = 3.1.4 ] ||
    fail "ADIF_VER"
  [ "$(xmllint --xpath 'count(/ADX/RECORDS/RECORD)' "$scratch/log.adx")" = 3 ] || fail "3 records"
fi

[ "$failures" -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "ok: the $form export reads back"
