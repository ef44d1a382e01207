#!/usr/bin/env bash
# Line and branch coverage of src/ by the runs that wrote the counts in a
# coverage build (make coverage), per folder of src/ and in total, read with
# gcovr. Branches the compiler adds for exceptions and for code it proved
# unreachable are not counted: they are no choice of this program's.
# Usage: coverage_by_folder.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
command -v gcovr >/dev/null || { echo "gcovr is not installed (make coverage installs it)"; exit 1; }

gcovr --root "$source_dir" --object-directory "$build" --filter "$source_dir/src/" \
  --exclude-throw-branches --exclude-unreachable-branches -j "$(nproc)" --csv |
  awk -F, '
    NR == 1 { next }  # the column names
    {
      folder = $1
      sub(/^src\//, "", folder)
      if (folder ~ /\//) sub(/\/[^\/]*$/, "", folder); else folder = "."
      lines[folder] += $2; lines_hit[folder] += $3
      branches[folder] += $5; branches_hit[folder] += $6
      all_lines += $2; all_lines_hit += $3; all_branches += $5; all_branches_hit += $6
    }
    function percent(hit, total) { return total == 0 ? "-" : sprintf("%.1f %%", 100 * hit / total) }
    function row(name, l, lh, b, bh) {
      printf "%-22s %7d %7d %8s %9d %9d %8s\n", name, l, lh, percent(lh, l), b, bh, percent(bh, b)
    }
    END {
      printf "%-22s %7s %7s %8s %9s %9s %8s\n", "src/", "lines", "hit", "", "branches", "taken", ""
      n = 0
      for (f in lines) names[++n] = f
      for (i = 2; i <= n; i++) {  # by name
        key = names[i]
        for (j = i - 1; j >= 1 && names[j] > key; j--) names[j + 1] = names[j]
        names[j + 1] = key
      }
      for (i = 1; i <= n; i++) {
        f = names[i]
        row(f, lines[f], lines_hit[f], branches[f], branches_hit[f])
      }
      row("total", all_lines, all_lines_hit, all_branches, all_branches_hit)
    }'
