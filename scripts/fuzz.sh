#!/usr/bin/env bash
# Runs every fuzz target (tests/fuzz/*.cpp) for SECONDS (default 60) on its
# seed corpus tests/fuzz/corpus/<name>/. Builds the targets into build-san/
# first when needed. New inputs that reach new code collect in
# build-san/fuzz-corpus/<name>/ (copy good ones into the seed corpus by
# hand); an input that breaks a target is kept in build-san/fuzz-findings/
# and the script fails.
# Usage: scripts/fuzz.sh [SECONDS] [NAME ...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/scripts/sanitizer-options.sh"
build="$sanitize_build"
seconds="${1:-60}"
shift || true
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for source in "$root"/tests/fuzz/*.cpp; do
    names+=("$(basename "$source" .cpp)")
  done
fi

[ -f "$build/build.ninja" ] || configure_sanitize_build
cmake --build "$build" --target "${names[@]/#/fuzz_}" -- ${VOXTREL_JOBS:+-j"$VOXTREL_JOBS"}

findings="$build/fuzz-findings"
mkdir -p "$findings"
failed=()
for name in "${names[@]}"; do
  corpus="$build/fuzz-corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "$root/tests/fuzz/corpus/$name" ] && seeds=("$root/tests/fuzz/corpus/$name")
  printf 'fuzz %-16s ' "$name"
  log="$build/fuzz-$name.log"
  if "$build/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/$name-" "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    grep -o 'Done [0-9]* runs' "$log" | tail -1 || echo
  else
    echo "FAILED (see $log)"
    tail -40 "$log"
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets that failed: ${failed[*]}; inputs in $findings" >&2
  exit 1
fi
