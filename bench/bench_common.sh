# Shared by the whole-process benchmarks (check_bench.sh, scaling_bench.sh), sourced from the
# repository root once their options are read: their failure message, and finding kinlet-cli and
# a bench program in the build folder ($build when given, else build/release or build).

fail() { echo "$(basename "$0"): $*" >&2; exit 2; }

# Sets cli, and tool to the bench program named $1; stops when either is not built or when
# /usr/bin/time is missing.
find_bench_programs() {
  if [ -z "$build" ]; then
    for dir in build/release build; do
      if [ -x "$dir/src/kinlet-cli" ]; then build=$dir; break; fi
    done
  fi
  cli="${build:-build}/src/kinlet-cli"
  tool="${build:-build}/bench/$1"
  [ -x /usr/bin/time ] || fail "needs /usr/bin/time (Debian package time; scripts/bootstrap installs it)"
  [ -x "$cli" ] || fail "no $cli: build first (scripts/test, or cmake --build BUILD_DIR)"
  [ -x "$tool" ] || fail "no $tool: build it (cmake --build BUILD_DIR --target $1)"
}
