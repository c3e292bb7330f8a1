#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a bounded time, all at
# once, each on a fresh working corpus seeded from its seed folder. Fails if
# any target finds something (a crash, a sanitizer report, a leak, a timeout
# or an allocation over the limit); the input is kept in <build>/findings.
#
#   tools/run-fuzz.sh <fuzz build folder> <seconds per target>
set -euo pipefail

build=${1:?fuzz build folder}
seconds=${2:?seconds per target}
list="$build/tests/fuzz/fuzz_targets.txt"
findings="$build/findings"
mkdir -p "$findings"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pids=()
names=()
while read -r target seeds; do
  [ -n "$target" ] || continue
  name=$(basename "$target")
  mkdir -p "$work/$name"
  # -timeout: one input may take at most this long; -rss_limit_mb also bounds
  # every single allocation (libFuzzer's malloc limit defaults to it).
  "$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/$name-" -print_final_stats=1 \
    "$work/$name" "$seeds" >"$work/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done <"$list"

status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${names[$i]}: no finding in ${seconds} s ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/${names[$i]}.log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz ${names[$i]}: FINDING (input in $findings)"
    tail -n 60 "$work/${names[$i]}.log"
    status=1
  fi
done
exit $status
