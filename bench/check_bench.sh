#!/usr/bin/env bash
# Whole-process reading benchmark: writes the generated files of 10,000, 100,000 and 500,000
# people when missing (build/bench-data/) and times `kinlet-cli check --quiet` on each, printing
# MB per second and peak memory. Targets for 100,000 people: under 1.5 s, under 500 MB.
#   bench/check_bench.sh [--build DIR] [--runs N] [PEOPLE...]
set -euo pipefail
cd "$(dirname "$0")/.."

build=""
runs=3
sizes=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=${2:?--build needs a folder}; shift 2 ;;
    --runs) runs=${2:?--runs needs a number}; shift 2 ;;
    -h|--help) sed -n '2,5p' "$0"; exit 0 ;;
    -*) echo "check_bench.sh: unknown option $1" >&2; exit 2 ;;
    *) sizes+=("$1"); shift ;;
  esac
done
[ ${#sizes[@]} -gt 0 ] || sizes=(10000 100000 500000)
. bench/bench_common.sh
find_bench_programs generate_tool
generator=$tool
"$cli" check --help 2>&1 | grep -q -e --log || fail "$cli has no check command yet"

data=build/bench-data
mkdir -p "$data"
timing=$(mktemp)
trap 'rm -f "$timing"' EXIT

printf '%9s %9s %11s %9s %9s %10s\n' people MB lines seconds 'MB/s' 'peak MB'
for people in "${sizes[@]}"; do
  ged="$data/people-$people.ged"
  # Made once per size and generator build; 42 is the seed the published figures use.
  if [ ! -s "$ged" ] || [ "$generator" -nt "$ged" ]; then
    "$generator" --people "$people" --seed 42 -o "$ged" --manifest "$data/people-$people.tsv" \
      2>/dev/null || fail "the generator failed for $people people"
  fi
  bytes=$(stat -c %s "$ged")
  lines=$(wc -l <"$ged")
  seconds=()
  peak=0
  for ((run = 1; run <= runs; run++)); do
    status=0
    /usr/bin/time -f '%e %M' -o "$timing" "$cli" check --quiet --log "$data/people-$people.log" \
      "$ged" >/dev/null 2>&1 || status=$?
    # 1 means read with errors found, which the planted faults are.
    [ "$status" -le 1 ] || fail "check failed (exit $status) on $ged"
    # GNU time puts "Command exited with non-zero status 1" above its figures.
    read -r wall kb < <(tail -n 1 "$timing")
    seconds+=("$wall")
    [ "$kb" -gt "$peak" ] && peak=$kb
  done
  median=$(printf '%s\n' "${seconds[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
  awk -v p="$people" -v b="$bytes" -v l="$lines" -v s="$median" -v k="$peak" 'BEGIN {
    mb = b / 1e6; rate = s > 0 ? mb / s : 0
    printf "%9d %9.1f %11d %9.2f %9.1f %10.0f\n", p, mb, l, s, rate, k * 1024 / 1e6 }'
done
echo "(median of $runs runs; peak is the largest resident size of any run; MB = 10^6 bytes)"
echo "Targets for 100,000 people: under 1.5 s and under 500 MB; 500,000 people must load."
