#!/usr/bin/env bash
# `make install` as a packager and a user meet it: the programs, the manual
# pages, the sample station file, the copyright file and the bash completion
# land under PREFIX (behind DESTDIR), and the installed programs run from
# there. Usage: install_test.sh BUILD_DIR SOURCE_DIR
. "$2/tests/install/installed_runs.sh"

# The Makefile hands PREFIX and DESTDIR to the install step.
make -s -n -C "$source_dir" install BUILD_DIR="$build" PREFIX=/opt/kestrel DESTDIR=/tmp/pkg |
  grep -qF 'DESTDIR="/tmp/pkg" cmake --install '"$build"' --prefix "/opt/kestrel"' ||
  fail "make install does not pass PREFIX and DESTDIR on"

DESTDIR="$stage" cmake --install "$build" --prefix /opt/kestrel >/dev/null ||
  fail "cmake --install failed"
root="$stage/opt/kestrel"
for f in bin/kestrel bin/kestrel-stm share/man/man1/kestrel.1 share/man/man1/kestrel-stm.1 \
  share/kestrel/STATIONS.STM share/doc/kestrel/copyright \
  share/bash-completion/completions/kestrel-stm; do
  [ -e "$root/$f" ] || fail "not installed: $f"
done
[ -x "$root/bin/kestrel" ] && [ -x "$root/bin/kestrel-stm" ] || fail "programs not executable"
# The Hamlib module goes into the library directory, never beside the
# programs, and the installed program starts without libhamlib; only
# kestrel-stm reads zips, so only it needs libzip.
module=$(find "$root" -name kestrel-hamlib.so)
[ -n "$module" ] || fail "not installed: the Hamlib module kestrel-hamlib.so"
[[ $module == "$root"/lib*/kestrel/kestrel-hamlib.so ]] || fail "the Hamlib module is at $module"
ldd "$root/bin/kestrel" | grep -q libhamlib && fail "the installed kestrel is linked with libhamlib"
ldd "$root/bin/kestrel" | grep -q libzip && fail "the installed kestrel is linked with libzip"
ldd "$root/bin/kestrel-stm" | grep -q libzip || fail "the installed kestrel-stm is not linked with libzip"

# The installed tool reads the installed sample file, and the manual pages
# format without warnings.
installed_tool_reads_sample "$root"
pages_format_cleanly "$root/share/man/man1/kestrel.1" "$root/share/man/man1/kestrel-stm.1"

# The installed program starts in a real terminal on the simulated receiver
# with the installed sample stations, and ends on Exit.
start_terminal_runs
installed_kestrel_runs "$root"

# A port bound to a Hamlib rig: the program finds the module where it was
# installed, seen from its own place, so the tree still works moved whole;
# a rig on a missing device is then a port without hardware with Hamlib's
# own reason on stderr after the terminal is given back.
moved="$stage/moved"
mv "$root" "$moved"
build="$moved/bin"
hamlib_run "$missing_rig" "$missing_rig_reason"
# The installed kestrel-stm finds the module so too: tune drives the dummy rig.
"$build/kestrel-stm" tune 9420 --rig hamlib:1:/dev/null >"$stage/tune.out" 2>&1 ||
  fail "the installed kestrel-stm tune failed: $(cat "$stage/tune.out")"
grep -q "^9420.000 kHz" "$stage/tune.out" || fail "the installed tune said: $(cat "$stage/tune.out")"
# Without the module the port has no hardware either, and says why; tune
# says so in one line and ends with 1.
rm "${module/#$root/$moved}"
hamlib_run "$missing_rig" "Hamlib support is not installed"
status=0
"$build/kestrel-stm" tune 9420 --rig hamlib:1:/dev/null >"$stage/tune.out" 2>&1 || status=$?
[ "$status" = 1 ] && [ "$(wc -l <"$stage/tune.out")" = 1 ] &&
  grep -q "^kestrel-stm: hamlib:1:/dev/null: Hamlib support is not installed" "$stage/tune.out" ||
  fail "tune without the module ended $status and said: $(cat "$stage/tune.out")"
echo "PASS"
