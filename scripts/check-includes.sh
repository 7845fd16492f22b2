#!/usr/bin/env bash
# Fails when a source under src/ includes across the layers:
#   - plain code (anything outside a ui/ folder) includes a window header (*/ui/*);
#   - base/ includes a subsystem (base/ is below all of them);
#   - plain code of a subsystem includes app/ (the composition root is on top);
#   - one subsystem's ui/ includes another subsystem's ui/ (only app/ui/ may,
#     and every ui/ may use the shared helpers in base/ui/).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root/src"
failed=0
while IFS= read -r -d '' file; do
  sub="${file%%/*}"
  rest="${file#*/}"
  layer=core
  case "$rest" in
  ui/*) layer=ui ;;
  cli/*) layer=cli ;;
  esac
  while IFS= read -r included; do
    target="${included%%/*}"
    [ "$target" = "$included" ] && continue # a system or Qt header
    [ -d "$target" ] || continue
    problem=""
    if [ "$layer" != ui ] && [[ "$included" == */ui/* ]]; then
      problem="plain code includes a window header"
    elif [ "$sub" = base ] && [ "$target" != base ]; then
      problem="base/ includes a subsystem"
    elif [ "$layer" = core ] && [ "$sub" != app ] && [ "$sub" != cli ] && [ "$target" = app ]; then
      problem="plain code of a subsystem includes the composition root app/"
    elif [ "$layer" = ui ] && [ "$sub" != app ] && [[ "$included" == */ui/* ]] &&
      [ "$target" != "$sub" ] && [ "$target" != base ]; then
      problem="one subsystem's windows include another's (hand-overs are wired in app/ui/)"
    fi
    if [ -n "$problem" ]; then
      echo "src/$file: #include \"$included\": $problem" >&2
      failed=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort | tr '\n' '\0')
exit "$failed"
