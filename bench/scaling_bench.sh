#!/usr/bin/env bash
# Scaling benchmark: for each file shape of bench/shape_tool (one family of N children, one
# person of N marriages, a note of N CONC lines...) doubles N until `kinlet-cli check` takes at
# least --min-seconds on the file of 2N, then times check and report on the files of N and 2N and
# prints the ratios: about 2 for linear work, 4 for quadratic; the target is at most 2.5.
# Times are user CPU seconds, steady on a busy machine; --wall takes wall-clock seconds.
#   bench/scaling_bench.sh [--build DIR] [--shape NAME]... [--min-seconds S] [--cap WHOLE_S]
#                          [--runs N] [--wall]
set -euo pipefail
cd "$(dirname "$0")/.."

all_shapes=(children marriages spouses conc generations intermarriage duplicates longlines references)
build=""
shapes=()
min_seconds=0.5
cap=20
runs=3
clock=user
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=${2:?--build needs a folder}; shift 2 ;;
    --shape) shapes+=("${2:?--shape needs a name}"); shift 2 ;;
    --min-seconds) min_seconds=${2:?--min-seconds needs a number}; shift 2 ;;
    --cap) cap=${2:?--cap needs a number of seconds}; shift 2 ;;
    --runs) runs=${2:?--runs needs a number}; shift 2 ;;
    --wall) clock=wall; shift ;;
    -h|--help) sed -n '2,8p' "$0"; exit 0 ;;
    *) echo "scaling_bench.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ ${#shapes[@]} -gt 0 ] || shapes=("${all_shapes[@]}")
[[ "$cap" =~ ^[1-9][0-9]*$ ]] || { echo "scaling_bench.sh: --cap takes whole seconds" >&2; exit 2; }
. bench/bench_common.sh
find_bench_programs shape_tool

data=build/bench-data/shapes
mkdir -p "$data"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
start_count=1000
if [ "$clock" = wall ]; then
  time_format=%e cpu_limit=unlimited wall_limit=$cap
else
  time_format=%U cpu_limit=$cap wall_limit=$((3 * cap))
fi
max_bytes=1000000000 # stop doubling past a file of 1 GB

# The file of a shape and count, written once per count and shape_tool build.
shape_file() {
  local ged="$data/$1-$2.ged"
  if [ ! -s "$ged" ] || [ "$tool" -nt "$ged" ]; then
    "$tool" --shape "$1" --count "$2" -o "$ged" || fail "shape_tool failed for $1 $2"
  fi
  echo "$ged"
}

# One run of a command under /usr/bin/time, stopped after $cap seconds of the clock timed: a
# soft CPU limit (SIGXCPU, status 152) with a wall-clock backstop of three times the cap
# (timeout, status 124), or the wall clock alone with --wall. The first argument is the highest
# exit status that counts as success (check exits 1 when it finds errors). Prints the seconds,
# "over" when stopped, or "exit N" when the command failed.
time_once() {
  local ok_status=$1 status=0
  shift
  /usr/bin/time -f "$time_format" -o "$scratch/time" \
    bash -c 'ulimit -St "$1"; shift; exec timeout "$@"' limit "$cpu_limit" "$wall_limit" "$@" \
    >/dev/null 2>&1 || status=$?
  if [ "$status" -eq 124 ] || [ "$status" -eq 152 ]; then
    echo over
  elif [ "$status" -gt "$ok_status" ]; then
    echo "exit $status"
  else # GNU time puts "Command exited with non-zero status 1" above its figure
    tail -n 1 "$scratch/time"
  fi
}

check() { time_once 1 "$cli" check --quiet "$1"; }
report() { time_once 0 "$cli" report --format html --today 2026-12-13 -o "$scratch/report.html" "$1"; }

# The median of $runs runs of "check FILE" or "report FILE"; the first run that is stopped or
# fails is the answer (no point repeating a run of $cap seconds).
median() {
  local times=() t
  for ((run = 1; run <= runs; run++)); do
    t=$("$@")
    case "$t" in over | exit*) echo "$t"; return ;; esac
    times+=("$t")
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

# "2.04", ">3.1" when the larger run was stopped, "-" when a run failed or took no time.
ratio() {
  awk -v a="$1" -v b="$2" -v cap="$cap" 'BEGIN {
    if (a !~ /^[0-9.]+$/ || a + 0 == 0) print "-"
    else if (b == "over") printf ">%.1f\n", cap / a
    else if (b ~ /^[0-9.]+$/) printf "%.2f\n", b / a
    else print "-" }'
}

# A time cell: seconds, ">20" when stopped at the cap, or the failing exit status.
cell() {
  case "$1" in over) echo ">$cap" ;; "exit "*) echo "x${1#exit }" ;; *) echo "$1" ;; esac
}

printf '%-12s %8s %11s %8s %8s %6s %8s %8s %6s  %s\n' shape N bytes 'check N' 'check 2N' ratio \
  'report N' 'rep. 2N' ratio note
for shape in "${shapes[@]}"; do
  note=""
  n=$start_count
  # Double N until check on 2N takes --min-seconds, passes the cap, or the file grows too big.
  while :; do
    small=$(shape_file "$shape" "$n")
    large=$(shape_file "$shape" $((2 * n)))
    t=$(check "$large")
    case "$t" in
      over) note="doubling stopped: check on 2N took over ${cap} s"; break ;;
      exit*) note="check failed on 2N ($t)"; break ;;
    esac
    awk -v t="$t" -v m="$min_seconds" 'BEGIN { exit !(t >= m) }' && break
    if [ "$(stat -c %s "$large")" -gt "$max_bytes" ]; then
      note="doubling stopped at 1 GB: check on 2N took only $t s"; break
    fi
    n=$((2 * n))
  done
  c1=$(median check "$small"); c2=$(median check "$large")
  r1=$(median report "$small"); r2=$(median report "$large")
  for ratio_value in "$(ratio "$c1" "$c2")" "$(ratio "$r1" "$r2")"; do
    if awk -v r="$ratio_value" 'BEGIN { sub(/^>/, "", r); exit !(r + 0 > 2.5) }'; then
      note="${note:+$note; }over 2.5"; break
    fi
  done
  printf '%-12s %8d %11d %8s %8s %6s %8s %8s %6s  %s\n' "$shape" "$n" "$(stat -c %s "$small")" \
    "$(cell "$c1")" "$(cell "$c2")" "$(ratio "$c1" "$c2")" "$(cell "$r1")" "$(cell "$r2")" \
    "$(ratio "$r1" "$r2")" "$note"
done
echo "(seconds: median of $runs runs, $clock time; bytes: the file of N; >$cap: stopped at --cap;"
echo " xK: exited with status K. Linear work gives a ratio of about 2.0; the target is at most 2.5.)"
