#!/usr/bin/env bash
# fuzz/run.sh ROOT SECONDS: builds the libFuzzer targets with clang into
# ROOT/build-fuzz and runs each for its share of SECONDS, starting from the
# seed corpus in fuzz/corpus/<target>/. Fails when a target finds a crash,
# a sanitizer error or a leak; the reproducer is left in build-fuzz/fuzz/.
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
share=$(( SECONDS_TOTAL / ${#targets[@]} ))
[ "$share" -ge 1 ] || share=1

rc=0
for t in "${targets[@]}"; do
  name=$(basename "$t")
  # Seeds stay untouched in the repository; new inputs go to a scratch copy.
  work="$BUILD/fuzz/corpus-$name"
  mkdir -p "$work"
  if [ -d "$ROOT/fuzz/corpus/$name" ]; then cp -n "$ROOT/fuzz/corpus/$name"/* "$work"/ 2>/dev/null || true; fi
  echo "fuzz: $name for ${share}s" >&2
  if ! (cd "$BUILD/fuzz" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$t" -max_total_time="$share" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$BUILD/fuzz/$name-" "$work" >"$BUILD/fuzz/$name.log" 2>&1); then
    echo "fuzz: $name FAILED; see $BUILD/fuzz/$name.log" >&2
    tail -n 40 "$BUILD/fuzz/$name.log" >&2
    rc=1
  else
    grep -E '^stat::number_of_executed_units' "$BUILD/fuzz/$name.log" >&2 || true
  fi
done
exit $rc
