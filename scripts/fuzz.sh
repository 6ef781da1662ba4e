#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/bin/fuzz_*.
# Run one for three minutes: build-fuzz/bin/fuzz_inifile -max_total_time=180 <corpus folder>
# The ini targets save a file every run: TMPDIR=/dev/shm makes them many times faster.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh fuzz
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPELLIX_FUZZ=ON -DPELLIX_TESTS=OFF -DPELLIX_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz -j4 --target fuzz_targets
ls build-fuzz/bin/fuzz_*
