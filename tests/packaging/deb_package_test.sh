#!/usr/bin/env bash
# The Debian package as `make package` makes it, built afresh into a scratch
# directory: its control fields, its contents with their owners and modes,
# the libraries it names against the ones its binaries load, and the tree
# unpacked with `dpkg -x`: the installed kestrel-stm checks the installed
# sample, and the installed kestrel runs in a terminal and finds its Hamlib
# module. With lintian at hand, lintian has nothing to say about a package
# of a Release build, the one `make package` makes (a Debug or sanitizer
# build is not fortified, and its binaries differ from the shipped ones).
# Usage: deb_package_test.sh BUILD_DIR SOURCE_DIR [BUILD_TYPE]
build_type=${3:-Release}
. "$2/tests/install/installed_runs.sh"

command -v dpkg-shlibdeps >/dev/null || fail "dpkg-dev is not installed (make deps installs it)"

version=$("$build/kestrel-stm" --version | sed 's/^kestrel-stm //')
arch=$(dpkg --print-architecture)
changelog_version=$(dpkg-parsechangelog -l "$source_dir/packaging/changelog" -S Version)
[ "$changelog_version" = "$version" ] ||
  fail "packaging/changelog's last entry is $changelog_version, the program is $version"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$stage/out" >"$stage/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$stage/cpack.log")"
deb="$stage/out/kestrel_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$stage/out")"

# The control fields.
field() { dpkg-deb --field "$deb" "$1"; }
while IFS='|' read -r name want; do
  [ "$(field "$name")" = "$want" ] || fail "$name is '$(field "$name")', not '$want'"
done <<END
Package|kestrel
Version|$version
Architecture|$arch
Section|hamradio
Priority|optional
END
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] ||
  fail "Maintainer is not NAME <ADDRESS>: $(field Maintainer)"
description=$(field Description)
summary=${description%%$'\n'*}
[ -n "$summary" ] && [ ${#summary} -le 80 ] || fail "the summary line is '$summary'"
[ "$(wc -l <<<"$description")" -ge 5 ] || fail "no long description: $description"
dpkg-deb --info "$deb" | grep -q '^ Description: ' || fail "dpkg-deb --info shows no Description"

# Every library a program loads comes from a package in Depends (libzip4
# for kestrel-stm alone); the one that only the Hamlib module loads,
# libhamlib, from one in Recommends.
dpkg -x "$deb" "$stage/root" || fail "dpkg -x failed"
root="$stage/root/usr"
module="$root/lib/kestrel/kestrel-hamlib.so"
package_names() { sed 's/([^)]*)//g; s/[ |]//g' <<<"$1" | tr ',' '\n'; }
depends=$(package_names "$(field Depends)")
recommends=$(package_names "$(field Recommends)")
# The package of each library the binary loads directly (its DT_NEEDED
# entries, found where the loader finds them; dpkg may know the path with
# or without the /usr in front). A library that cannot be found fails inside
# the command substitution: the callers pass on what it printed and end.
library_packages() {
  local library path
  for library in $(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    path=$(ldd "$1" | awk -v lib="$library" '
      $1 == lib && $2 == "=>" { print $3 }
      $2 != "=>" && $1 ~ ("/" lib "$") { print $1 }')
    [ -n "$path" ] || fail "$(basename "$1"): $library is not found"
    { dpkg -S "$path" || dpkg -S "${path#/usr}" || dpkg -S "/usr$path"; } 2>/dev/null |
      head -n 1 | sed 's/[:,].*//'
  done
}
for program in "$root/bin/kestrel" "$root/bin/kestrel-stm"; do
  program_packages=$(library_packages "$program") || { echo "$program_packages"; exit 1; }
  for package in $program_packages; do
    grep -qxF "$package" <<<"$depends" ||
      fail "$(basename "$program") needs $package, which Depends does not name: $(field Depends)"
  done
done
module_packages=$(library_packages "$module") || { echo "$module_packages"; exit 1; }
hamlib_package=$(grep hamlib <<<"$module_packages")
[ -n "$hamlib_package" ] || fail "the module is not linked with libhamlib"
grep -qxF "$hamlib_package" <<<"$recommends" ||
  fail "Recommends does not name $hamlib_package: $(field Recommends)"
grep -q hamlib <<<"$depends" && fail "Depends names Hamlib: $(field Depends)"
# libzip, which reads an HFCC season's zip, is kestrel-stm's alone.
library_packages "$root/bin/kestrel" | grep -q libzip && fail "kestrel needs libzip"
library_packages "$root/bin/kestrel-stm" | grep -qxF libzip4 ||
  fail "kestrel-stm does not need libzip4: $(library_packages "$root/bin/kestrel-stm")"
grep -qxF libzip4 <<<"$depends" || fail "Depends does not name libzip4: $(field Depends)"
for package in $module_packages; do
  grep -qxF "$package" <<<"$depends"$'\n'"$recommends" ||
    fail "the module needs $package, which neither Depends nor Recommends names"
done

# The contents: each path with its mode, everything owned by root, nothing
# else in the package.
dpkg-deb --contents "$deb" >"$stage/contents" || fail "dpkg-deb --contents failed"
awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' "$stage/contents" ||
  fail "entries not owned by root/root"
awk '{ print $1, $6 }' "$stage/contents" | grep -v '^d' | sort -k2 >"$stage/files"
sort -k2 >"$stage/expected" <<END
-rwxr-xr-x ./usr/bin/kestrel
-rwxr-xr-x ./usr/bin/kestrel-stm
-rw-r--r-- ./usr/lib/kestrel/kestrel-hamlib.so
-rw-r--r-- ./usr/share/bash-completion/completions/kestrel-stm
-rw-r--r-- ./usr/share/doc/kestrel/changelog.gz
-rw-r--r-- ./usr/share/doc/kestrel/copyright
-rw-r--r-- ./usr/share/kestrel/STATIONS.STM
-rw-r--r-- ./usr/share/lintian/overrides/kestrel
-rw-r--r-- ./usr/share/man/man1/kestrel-stm.1.gz
-rw-r--r-- ./usr/share/man/man1/kestrel.1.gz
END
diff "$stage/expected" "$stage/files" >"$stage/diff" ||
  fail "the package's files differ from the expected (< expected, > packaged): $(cat "$stage/diff")"
grep '^d' "$stage/contents" | grep -v '^drwxr-xr-x ' && fail "directories not drwxr-xr-x"

# The binaries are stripped, and the copyright file is machine-readable.
for binary in "$root/bin/kestrel" "$root/bin/kestrel-stm" "$module"; do
  readelf -S "$binary" | grep -qE '\.symtab|\.comment|\.debug' && fail "$binary is not stripped"
done
head -n 1 "$root/share/doc/kestrel/copyright" |
  grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
grep -qxF 'License: Expat' "$root/share/doc/kestrel/copyright" || fail "the copyright file names no licence"
zcat "$root/share/doc/kestrel/changelog.gz" | cmp -s - "$source_dir/packaging/changelog" ||
  fail "changelog.gz is not packaging/changelog"
pages_format_cleanly "$root/share/man/man1/kestrel.1.gz" "$root/share/man/man1/kestrel-stm.1.gz"

# The unpacked programs: the tool reads the installed sample and says the
# package's version.
installed_tool_reads_sample "$root"
[ "$("$root/bin/kestrel-stm" --version)" = "kestrel-stm $version" ] ||
  fail "the installed kestrel-stm says $("$root/bin/kestrel-stm" --version)"

if [ "$build_type" != Release ]; then
  echo "a $build_type build: the package is not checked by lintian"
elif command -v lintian >/dev/null; then
  # Lintian leaves files of its own (mldbm-elf-*) in its temporary directory:
  # the scratch directory's, which goes at the end.
  mkdir "$stage/lintian-tmp"
  TMPDIR="$stage/lintian-tmp" lintian --display-level '>=pedantic' --display-experimental "$deb" >"$stage/lintian" 2>&1
  grep -E '^[EWIPX]: ' "$stage/lintian" && fail "lintian reported the lines above"
else
  echo "lintian not installed: the package is not checked by it"
fi

# The unpacked kestrel in a terminal, and its Hamlib module found beside it.
start_terminal_runs
installed_kestrel_runs "$root"
hamlib_run "$missing_rig" "$missing_rig_reason"
echo "PASS"
