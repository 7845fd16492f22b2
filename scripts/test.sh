#!/usr/bin/env bash
# Installs what is missing, builds, starts the test services (scripts/services/),
# and runs every test; then the core tests again with sanitizers and a short
# run of every fuzz target (scripts/sanitize.sh, build-san/). Services are
# stopped again on every exit path. Arguments go to ctest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VOXTREL_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
"$root/scripts/check-format.sh"
# A warning fails the build here, as it does in CI.
VOXTREL_WERROR=ON "$root/scripts/build.sh"

export VOXTREL_SERVICE_DIR="$(mktemp -d /tmp/voxtrel-services.XXXXXX)"
services=()
for service in "$root"/scripts/services/*.sh; do
  [ -e "$service" ] && services+=("$service")
done
stop_services() {
  for service in "${services[@]}"; do bash "$service" stop || true; done
  rm -rf "$VOXTREL_SERVICE_DIR"
}
trap stop_services EXIT
for service in "${services[@]}"; do
  bash "$service" start
done
# Each service may leave environment settings for the tests here.
for env in "$VOXTREL_SERVICE_DIR"/*.env; do
  [ -e "$env" ] && set -a && . "$env" && set +a
done

(cd "$build" && ctest --output-on-failure -j "$(nproc)" "$@")
"$root/scripts/sanitize.sh" "$@"
