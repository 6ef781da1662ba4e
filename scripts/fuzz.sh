#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/bin/fuzz_*, every
# library under the sanitizers and with the fuzzer's coverage, for long runs.
# (The sanitizer build, scripts/test.sh --sanitize, builds them too and runs
# each for a few seconds on its seeds.)
# Run one for three minutes on the seeds of fuzz/seeds, keeping what it finds
# in a folder of its own:
#   mkdir -p found && build-fuzz/bin/fuzz_inifile -max_total_time=180 found fuzz/seeds/ini
# The ini targets save a file every run: TMPDIR=/dev/shm makes them many times faster.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh fuzz
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPELLIX_FUZZ=ON -DPELLIX_SANITIZE=ON -DPELLIX_TESTS=OFF -DPELLIX_BENCHMARKS=OFF \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
cmake --build build-fuzz -j4 --target fuzz_targets
ls build-fuzz/bin/fuzz_*
