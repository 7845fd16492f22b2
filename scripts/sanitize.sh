#!/usr/bin/env bash
# The second build: the plain code, its tests, the command line, the test
# peers and the fuzz targets, compiled by clang with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-san/). Runs the core tests there, then
# each fuzz target for a few seconds on its corpus. Arguments go to ctest.
# VOXTREL_FUZZ_SECONDS sets the fuzz time per target (default 5, 0 skips).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/scripts/sanitizer-options.sh"
configure_sanitize_build
cmake --build "$sanitize_build" -- -k 0 ${VOXTREL_JOBS:+-j"$VOXTREL_JOBS"}
(cd "$sanitize_build" && ctest --output-on-failure -j "$(nproc)" "$@")
seconds="${VOXTREL_FUZZ_SECONDS:-5}"
if [ "$seconds" -gt 0 ]; then
  "$root/scripts/fuzz.sh" "$seconds"
fi
