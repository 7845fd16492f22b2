#!/usr/bin/env bash
# Installs what is missing, builds the workbench and the command-line program
# (tests and benchmarks are left to scripts/test.sh), and starts the workbench.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" voxtrel voxtrel-cli
exec "${VOXTREL_BUILD_DIR:-$root/build}/bin/voxtrel" "$@"
