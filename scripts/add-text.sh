#!/usr/bin/env bash
# Adds or replaces German texts in data/DE.txt (kept in Windows-1252), then
# keeps the file sorted with each text number once (merges of branches can
# bring a number twice: its first line stays).
# Usage: scripts/add-text.sh NUMBER "German text" [NUMBER "text" ...]
#        scripts/add-text.sh            (only tidies the file)
set -euo pipefail
file="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/data/DE.txt"
tmp="$(mktemp)"
trap 'rm -f "$tmp"' EXIT
cp "$file" "$tmp"
while [ $# -ge 2 ]; do
  number="$1"; text="$2"; shift 2
  [[ "$number" =~ ^[1-9][0-9]*$ ]] && [ "$number" -gt 100 ] || { echo "bad text number: $number" >&2; exit 2; }
  grep -av "^${number}_" "$tmp" > "$tmp.next" || true
  printf '%s_%s\n' "$number" "$text" | iconv -f UTF-8 -t WINDOWS-1252 >> "$tmp.next"
  mv "$tmp.next" "$tmp"
done
LC_ALL=C sort -s -t_ -k1,1n "$tmp" | LC_ALL=C awk -F_ 'NF && !seen[$1]++' > "$file"
