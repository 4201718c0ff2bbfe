#!/usr/bin/env bash
# Configures and builds one build folder.
#   scripts/build.sh release   -> build/        (the program)
#   scripts/build.sh test      -> build-test/   (sanitizers, tests, benchmarks)
set -euo pipefail
cd "$(dirname "$0")/.."

kind=${1:-release}
jobs=$(nproc)
case "$kind" in
  release) dir=build;      flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKANTIBO_TESTS=OFF -DKANTIBO_BENCH=OFF) ;;
  test)    dir=build-test; flags=(-DCMAKE_BUILD_TYPE=Debug -DKANTIBO_SANITIZE=ON) ;;
  bench)   dir=build-bench; flags=(-DCMAKE_BUILD_TYPE=Release -DKANTIBO_TESTS=OFF) ;;
  *) echo "usage: $0 release|test|bench" >&2; exit 2 ;;
esac

cmake -S . -B "$dir" -G Ninja "${flags[@]}"
cmake --build "$dir" -j "$jobs"
