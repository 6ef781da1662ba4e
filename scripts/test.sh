#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
# With --sanitize, the same with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, into build-asan/; any report fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --sanitize ]; then
  bash scripts/install-deps.sh sanitize
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j"$(nproc)"
  ctest --preset asan -j"$(nproc)"
  exit 0
fi
bash scripts/build.sh
ctest --preset default -j"$(nproc)"
