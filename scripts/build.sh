#!/usr/bin/env bash
# Configures and builds everything into build/ (Ninja, ccache when present).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VOXTREL_BUILD_DIR:-$root/build}"
# Worktrees of the same repository share compiled objects through ccache.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
# Configuring every time is cheap and picks up files that other branches added.
# VOXTREL_WERROR=ON|OFF switches warnings as errors; unset, the build keeps its setting.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${VOXTREL_WERROR:+-DVOXTREL_WERROR=$VOXTREL_WERROR} >/dev/null
# VOXTREL_JOBS limits the parallel compile jobs (several builds on one machine).
cmake --build "$build" -- -k 0 ${VOXTREL_JOBS:+-j"$VOXTREL_JOBS"} "$@"
