#!/usr/bin/env bash
# Adds or replaces German texts in data/DE.txt (kept in Windows-1252).
# Usage: scripts/add-text.sh NUMBER "German text" [NUMBER "text" ...]
set -euo pipefail
file="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/data/DE.txt"
while [ $# -ge 2 ]; do
  number="$1"; text="$2"; shift 2
  [[ "$number" =~ ^[1-9][0-9]*$ ]] && [ "$number" -gt 100 ] || { echo "bad text number: $number" >&2; exit 2; }
  tmp="$(mktemp)"
  grep -av "^${number}_" "$file" > "$tmp" || true
  printf '%s_%s\n' "$number" "$text" | iconv -f UTF-8 -t WINDOWS-1252 >> "$tmp"
  sort -t_ -k1,1n "$tmp" -o "$tmp"
  cat "$tmp" > "$file"; rm -f "$tmp"
done
