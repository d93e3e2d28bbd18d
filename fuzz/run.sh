#!/usr/bin/env bash
# fuzz/run.sh ROOT SECONDS: builds the libFuzzer targets with clang into
# ROOT/build-fuzz and runs each for its share of SECONDS, starting from the
# seed corpus in fuzz/corpus/<target>/. Fails when a target finds a crash,
# a sanitizer error or a leak; the reproducer is left in build-fuzz/fuzz/.
# KV_FUZZ_RUNS=N is the nightly form: every target runs at once (KV_JOBS at
# a time) until it has made N runs, SECONDS being then each target's limit:
#   KV_FUZZ_RUNS=10000000 fuzz/run.sh ROOT 7200
# (fuzz/README.md has the rates that time is based on).
set -euo pipefail
ROOT=$(cd "${1:?usage: fuzz/run.sh ROOT SECONDS}" && pwd)
SECONDS_TOTAL=${2:?usage: fuzz/run.sh ROOT SECONDS}
BUILD="$ROOT/build-fuzz"
JOBS=${KV_JOBS:-4}

CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKV_FUZZ=ON -DKV_TESTS=OFF -DKV_BENCH=OFF -DKV_WERROR=OFF -DKV_SANITIZE=OFF >/dev/null
cmake --build "$BUILD" --target kv_fuzz -j "$JOBS" >/dev/null

targets=()
for t in "$BUILD"/fuzz/fuzz_*; do [ -x "$t" ] && targets+=("$t"); done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets were built" >&2
  exit 1
fi
if [ -n "${KV_FUZZ_RUNS:-}" ]; then
  share=$SECONDS_TOTAL
else
  share=$(( SECONDS_TOTAL / ${#targets[@]} ))
fi
[ "$share" -ge 1 ] || share=1

# One target: 0 when it found nothing.
run_target() {
  local t=$1 name work
  name=$(basename "$t")
  # Seeds stay untouched in the repository; new inputs go to a scratch copy.
  work="$BUILD/fuzz/corpus-$name"
  mkdir -p "$work"
  if [ -d "$ROOT/fuzz/corpus/$name" ]; then cp -n "$ROOT/fuzz/corpus/$name"/* "$work"/ 2>/dev/null || true; fi
  echo "fuzz: $name for ${share}s${KV_FUZZ_RUNS:+ or $KV_FUZZ_RUNS runs}" >&2
  if ! (cd "$BUILD/fuzz" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$t" -max_total_time="$share" ${KV_FUZZ_RUNS:+-runs="$KV_FUZZ_RUNS"} -timeout=20 \
        -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$BUILD/fuzz/$name-" "$work" >"$BUILD/fuzz/$name.log" 2>&1); then
    echo "fuzz: $name FAILED; see $BUILD/fuzz/$name.log" >&2
    tail -n 40 "$BUILD/fuzz/$name.log" >&2
    return 1
  fi
  echo "fuzz: $name: $(grep -E '^stat::number_of_executed_units' "$BUILD/fuzz/$name.log" | \
        awk '{print $2}') runs in $(grep -E '^stat::' "$BUILD/fuzz/$name.log" >/dev/null && \
        awk '/Done [0-9]+ runs in/ {print $(NF-1)}' "$BUILD/fuzz/$name.log" | tail -1)s" >&2
  return 0
}

rc=0
if [ -n "${KV_FUZZ_RUNS:-}" ]; then
  pids=()
  for t in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do sleep 1; done
    run_target "$t" &
    pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p" || rc=1; done
else
  for t in "${targets[@]}"; do run_target "$t" || rc=1; done
fi
exit $rc
