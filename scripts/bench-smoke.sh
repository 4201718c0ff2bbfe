#!/usr/bin/env bash
# A short run of every benchmark of a build folder (default build-test), as
# CI does it. Fails when a benchmark exits with a failure (each checks that
# the work it timed was done), reports an error, or runs nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-test}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
ran=0
for bench in "$dir"/bin/bench_*; do
  [ -x "$bench" ] || continue
  name=$(basename "$bench")
  echo "smoke run: $name"
  if ! KANTIBO_BENCH_SMOKE=1 ASAN_OPTIONS=detect_leaks=0 "$bench" --benchmark_min_time=0.001 \
       --benchmark_out="$out/$name.json" --benchmark_out_format=json > "$out/$name.log" 2>&1; then
    cat "$out/$name.log" >&2
    echo "FAILED: $name exited with a failure" >&2
    exit 1
  fi
  if grep -q '"error_occurred": true' "$out/$name.json" || ! grep -q '"run_name"' "$out/$name.json"; then
    cat "$out/$name.log" >&2
    echo "FAILED: $name reported an error or ran no benchmark" >&2
    exit 1
  fi
  ran=$((ran + 1))
done
if [ "$ran" -eq 0 ]; then
  echo "FAILED: no benchmark found in $dir/bin" >&2
  exit 1
fi
echo "smoke run: $ran benchmarks passed"
