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
folders="$(find . -mindepth 1 -maxdepth 1 -type d -printf '%f ')"
grep -rn --include='*.h' --include='*.cpp' -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' . |
  awk -v folders="$folders" '
    BEGIN { n = split(folders, list, " "); for (i = 1; i <= n; ++i) folder[list[i]] = 1 }
    {
      split($0, part, ":")
      file = substr(part[1], 3)
      line = part[2]
      included = $0
      sub(/^[^"]*"/, "", included)
      sub(/".*$/, "", included)
      split(file, f, "/")
      sub_ = f[1]
      layer = (f[2] == "ui") ? "ui" : (f[2] == "cli") ? "cli" : "core"
      split(included, t, "/")
      target = t[1]
      if (!(target in folder) || index(included, "/") == 0)
        next
      window = included ~ /\/ui\//
      problem = ""
      if (layer != "ui" && window)
        problem = "plain code includes a window header"
      else if (sub_ == "base" && target != "base")
        problem = "base/ includes a subsystem"
      else if (layer == "core" && sub_ != "app" && sub_ != "cli" && target == "app")
        problem = "plain code of a subsystem includes the composition root app/"
      else if (layer == "ui" && sub_ != "app" && window && target != sub_ && target != "base")
        problem = "one subsystem'"'"'s windows include another'"'"'s (hand-overs are wired in app/ui/)"
      if (problem != "") {
        printf "src/%s:%s: #include \"%s\": %s\n", file, line, included, problem > "/dev/stderr"
        failed = 1
      }
    }
    END { exit failed }'
