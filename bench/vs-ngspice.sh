#!/usr/bin/env bash
# Races our sweeps against ngspice on the same circuits and the same
# frequency grids, in one run: a sealed box, a vented box, and the tweeter
# way of a two-way crossover (bench/crossover/tweeter-way.fwd into 8 ohms).
#
# For each circuit voxtrel-cli writes its SPICE netlist (--netlist) and its
# curve; ngspice runs the batch AC analysis of the netlist on our grid; the
# curves must agree within 0.01 dB. Then it prints, measured side by side:
#   - the analysis in process: ngspice's own "Total analysis time" of its AC
#     analyses (repeated, averaged) against the median CPU time of our
#     benchmark of the same circuit (bench_enclosure, bench_crossover);
#   - the whole process: voxtrel-cli printing the curve against ngspice
#     running the deck and writing the curve (median wall time of alternate
#     runs, and CPU time).
#
# Needs a build (scripts/build.sh) and ngspice (scripts/setup.sh --bench).
# RUNS (default 41) sets the process runs, REPEATS (default 50) the
# analyses per ngspice timing run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${VOXTREL_BUILD_DIR:-$root/build}/bin"
runs="${RUNS:-41}"
repeats="${REPEATS:-50}"
command -v ngspice >/dev/null || { echo "vs-ngspice: ngspice is missing (scripts/setup.sh --bench)" >&2; exit 2; }
for program in voxtrel-cli bench_enclosure bench_crossover; do
  [ -x "$bin/$program" ] || { echo "vs-ngspice: $bin/$program is missing (scripts/build.sh)" >&2; exit 2; }
done
work="$(mktemp -d /tmp/vs-ngspice.XXXXXX)"
trap 'rm -rf "$work"' EXIT
export LC_ALL=C

driver=(--fs 30 --qms 4 --qes 0.4 --vas 50 --re 6 --sd 220 --xmax 5 --le 1e-9 --power 100)
box_grid=("ac lin 181 10 100" "ac lin 901 100.5 1000.5" "ac lin 99 1010.5 1990.5")
xover_grid=("ac lin 82 20 101" "ac lin 90 111 1001" "ac lin 191 1101 20101")

# The median of the numbers on stdin.
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# The median CPU time (ms) of a benchmark.
bench_ms() {
  "$bin/$1" --benchmark_filter="$2" --benchmark_repetitions=7 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null |
    awk -F, '$1 ~ /_median"?$/ {t = $4; u = $5; gsub(/"/, "", u); f = u == "ns" ? 1e-6 : u == "us" ? 1e-3 : u == "ms" ? 1 : 1e3; printf "%.4f\n", t * f}'
}

# ngspice deck: the netlist, then a control part that runs the grid's
# analyses (`repeat` times, for the timing, or once, writing lev and ph).
# $1 netlist, $2 what gives lev and ph ("let" lines), $3 repeats or 0, the rest the analyses.
deck() {
  local netlist="$1" lets="$2" times="$3"
  shift 3
  sed '/^\.end$/d' "$netlist"
  echo ".control"
  echo "set noaskquit"
  if [ "$times" -gt 0 ]; then
    echo "repeat $times"
    printf '%s\n' "$@" "destroy all"
    echo "end"
    echo "rusage everything"
  else
    echo "set wr_singlescale"
    echo "set appendwrite"
    for analysis in "$@"; do
      echo "$analysis"
      echo "$lets"
      echo "wrdata $work/ngspice.txt lev ph"
    done
  fi
  echo ".endc"
  echo ".end"
}

# Largest level and phase differences between our CSV and ngspice's columns.
compare() {
  tail -n +2 "$1" | tr ',' ' ' | paste -d ' ' - "$2" |
    awk '{ dl = $2 - $5; if (dl < 0) dl = -dl; dp = $3 - $6; dp -= 360 * int(dp / 360); if (dp > 180) dp -= 360;
           if (dp < -180) dp += 360; if (dp < 0) dp = -dp; df = $1 - $4; if (df < 0) df = -df;
           if (dl > ml) ml = dl; if (dp > mp) mp = dp; if (df > 1e-6 * $1) bad = 1; n++ }
         END { printf "%d %.6f %.4f %d\n", n, ml, mp, bad }'
}

# Wall and CPU seconds of one run of a command (its output to $work/out).
timed() {
  local TIMEFORMAT='%R %U %S'
  { time "$@" >"$work/out" 2>/dev/null || true; } 2>&1 | awk '{print $1, $2 + $3}'
}

printf '%-28s %12s %12s %8s   %12s %12s %8s   %s\n' circuit "ngspice ms" "ours ms" ratio \
  "ngspice proc" "ours proc" ratio "agreement"
failed=0
run_case() {
  local name="$1" bench="$2" filter="$3" lets="$4" grid_name="$5"
  shift 5
  local -n grid="$grid_name"
  "$@" >"$work/ours.csv"
  "$@" --netlist >"$work/netlist.cir"
  local node
  node="$(sed -n 's/^\* output \(V([0-9]*)\)$/\1/p' "$work/netlist.cir")"
  lets="${lets//@V@/$node}"
  for key in G SPLmax SPL; do
    local value
    value="$(sed -n "s/^\* $key \([-0-9.e+]*\)$/\1/p" "$work/netlist.cir")"
    lets="${lets//@$key@/$value}"
  done
  deck "$work/netlist.cir" "$lets" "$repeats" "${grid[@]}" >"$work/timing.cir"
  deck "$work/netlist.cir" "$lets" 0 "${grid[@]}" >"$work/curve.cir"

  local analysis
  # ngspice's exit status in batch mode says nothing about the analysis.
  analysis="$({ ngspice -b "$work/timing.cir" 2>&1 || true; } | sed -n 's/^Total analysis time (seconds) = \([0-9.]*\).*/\1/p' | tail -1)"
  local ngspice_ms ours_ms
  ngspice_ms="$(awk -v t="$analysis" -v r="$repeats" 'BEGIN {printf "%.4f", 1000 * t / r}')"
  ours_ms="$(bench_ms "$bench" "$filter")"

  rm -f "$work/ngspice.txt"
  ngspice -b "$work/curve.cir" >/dev/null 2>&1 || true
  read -r points level phase bad < <(compare "$work/ours.csv" "$work/ngspice.txt")
  local verdict="ok"
  if [ "$bad" != 0 ] || [ "$points" -lt 300 ] || awk -v l="$level" 'BEGIN {exit !(l > 0.01)}'; then
    verdict="DIFFERENT"
    failed=1
  fi

  # Whole processes, alternately, so that both see the same load.
  : >"$work/ours.times"
  : >"$work/ngspice.times"
  for _ in $(seq "$runs"); do
    timed "$@" >>"$work/ours.times"
    rm -f "$work/ngspice.txt"
    timed ngspice -b "$work/curve.cir" >>"$work/ngspice.times"
  done
  local ours_wall ours_cpu ng_wall ng_cpu
  ours_wall="$(cut -d' ' -f1 "$work/ours.times" | median)"
  ours_cpu="$(cut -d' ' -f2 "$work/ours.times" | median)"
  ng_wall="$(cut -d' ' -f1 "$work/ngspice.times" | median)"
  ng_cpu="$(cut -d' ' -f2 "$work/ngspice.times" | median)"
  awk -v n="$name" -v nm="$ngspice_ms" -v om="$ours_ms" -v nw="$ng_wall" -v ow="$ours_wall" -v nc="$ng_cpu" \
    -v oc="$ours_cpu" -v p="$points" -v l="$level" -v ph="$phase" -v v="$verdict" 'BEGIN {
      printf "%-28s %12.3f %12.4f %7.0fx   %9.1f ms %9.1f ms %7.2fx   %s: %d points, %.5f dB, %.3f deg\n",
             n, nm, om, nm / om, 1000 * nw, 1000 * ow, ow / nw, v, p, l, ph
      printf "%-28s %12s %12s %8s   %9.1f ms %9.1f ms %7.2fx   (CPU time)\n", "", "", "", "", 1000 * nc, 1000 * oc, oc / nc }'
}

box_lets='let lev = 20 * log10(mag(@V@) * real(frequency) * @G@) - @SPLmax@
let ph = 180 / pi * ph(@V@) + 90'
xover_lets='let lev = db(@V@) + @SPL@
let ph = 180 / pi * ph(@V@)'
fwd="$root/bench/crossover/tweeter-way.fwd"

run_case "sealed box, 1181 points" bench_enclosure 'BM_LevelSweep/box:0/reference:0$' "$box_lets" box_grid \
  "$bin/voxtrel-cli" box sealed "${driver[@]}" --vb 30
run_case "vented box, 1181 points" bench_enclosure 'BM_LevelSweep/box:1/reference:0$' "$box_lets" box_grid \
  "$bin/voxtrel-cli" box vented "${driver[@]}" --vb 50 --fb 35 --port-d 7
run_case "crossover ladder, 363 points" bench_crossover 'BM_TweeterWayResponse/reference:0$' "$xover_lets" xover_grid \
  "$bin/voxtrel-cli" xover sim "$fwd" --model r --r 8
echo "ratio: ngspice's analysis over ours (higher is better); our whole process over ngspice's (lower is better)"
exit "$failed"
