#!/usr/bin/env bash
# The desktop app on the generated file of 500,000 people (or the sizes given), offscreen: the
# time from the end of the load to the first section shown, Ctrl+End, a link jump, the slowest
# page of scrolling, the longest wait for window events during the load, and peak memory.
# Targets: each view step under 0.2 s (first section and Ctrl+End under 1 s), under 2.5 GB,
# window events at least every 0.1 s while loading.
#   bench/app_bench.sh [--build DIR] [PEOPLE...]
set -euo pipefail
cd "$(dirname "$0")/.."

build=""
sizes=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=${2:?--build needs a folder}; shift 2 ;;
    -h|--help) sed -n '2,7p' "$0"; exit 0 ;;
    -*) echo "app_bench.sh: unknown option $1" >&2; exit 2 ;;
    *) sizes+=("$1"); shift ;;
  esac
done
[ ${#sizes[@]} -gt 0 ] || sizes=(500000)
. bench/bench_common.sh
find_bench_programs generate_tool
generator=$tool
app="${build:-build/release}/bench/app_bench"
[ -x "$app" ] || fail "no $app: build it (cmake --build BUILD_DIR --target app_bench)"

data=build/bench-data
mkdir -p "$data"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for people in "${sizes[@]}"; do
  ged="$data/people-$people.ged"
  if [ ! -s "$ged" ] || [ "$generator" -nt "$ged" ]; then
    "$generator" --people "$people" --seed 42 -o "$ged" --manifest "$data/people-$people.tsv" \
      2>/dev/null || fail "the generator failed for $people people"
  fi
  # Settings of its own, so the user's recent files and window stay as they are.
  KINLET_CONFIG_DIR="$scratch/config" XDG_RUNTIME_DIR="$scratch" QT_QPA_PLATFORM=offscreen \
    "$app" "$ged" 2>/dev/null
done
