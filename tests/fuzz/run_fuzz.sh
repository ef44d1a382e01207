#!/usr/bin/env bash
# Runs every built fuzz target side by side for SECONDS, each on a fresh copy
# of its checked-in seed corpus (tests/fuzz/corpus/<target>), and prints the
# executions of each. Fails when any target finds a crash, a leak or a hang;
# what it found is kept in BUILD_DIR/fuzz-artifacts.
#
#   run_fuzz.sh BUILD_DIR SECONDS TARGET...
set -uo pipefail

build_dir=$1
seconds=$2
shift 2
source_dir=$(cd "$(dirname "$0")" && pwd)
work=$build_dir/fuzz-runs
artifacts=$build_dir/fuzz-artifacts
rm -rf "$work"
mkdir -p "$work" "$artifacts"

declare -A pids
for target in "$@"; do
  mkdir -p "$work/$target/corpus"
  cp "$source_dir/corpus/$target"/* "$work/$target/corpus/" 2>/dev/null
  "$build_dir/tests/$target" "$work/$target/corpus" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/$target-" \
    >"$work/$target/log" 2>&1 &
  pids[$target]=$!
done

failed=0
for target in "$@"; do
  wait "${pids[$target]}"
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target/log" | tail -1)
  if [ "$status" -eq 0 ]; then
    echo "$target: ${runs:-?} executions in ${seconds} s, nothing found"
  else
    failed=1
    echo "$target: FOUND A FAULT after ${runs:-?} executions (exit $status); log $work/$target/log"
    grep -E "ERROR:|runtime error|SUMMARY|Test unit written" "$work/$target/log" | head -5
  fi
done
exit $failed
