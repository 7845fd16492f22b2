#!/usr/bin/env bash
# The second build: the plain code, its tests, the command line, the test
# peers and the fuzz targets, compiled by clang with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-san/). Runs the core tests there, then
# each fuzz target for a few seconds on its corpus. Arguments go to ctest.
# VOXTREL_FUZZ_SECONDS sets the fuzz time per target (default 5, 0 skips).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VOXTREL_SANITIZE_BUILD_DIR:-$root/build-san}"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
# Warnings fail this build too: clang finds some that gcc does not.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVOXTREL_SANITIZE=ON -DVOXTREL_WERROR=ON >/dev/null
cmake --build "$build" -- -k 0 ${VOXTREL_JOBS:+-j"$VOXTREL_JOBS"}

. "$root/scripts/sanitizer-options.sh"
(cd "$build" && ctest --output-on-failure -j "$(nproc)" "$@")
seconds="${VOXTREL_FUZZ_SECONDS:-5}"
if [ "$seconds" -gt 0 ]; then
  VOXTREL_SANITIZE_BUILD_DIR="$build" "$root/scripts/fuzz.sh" "$seconds"
fi
