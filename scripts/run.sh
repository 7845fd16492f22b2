#!/usr/bin/env bash
# Installs what is missing, builds, and starts the workbench.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
exec "${VOXTREL_BUILD_DIR:-$root/build}/bin/voxtrel" "$@"
