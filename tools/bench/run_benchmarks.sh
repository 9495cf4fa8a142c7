#!/usr/bin/env bash
# The project's benchmarks as one table, then the peer harness beside them
# when it is at hand. Called by `./run bench` with the build folder and a
# display (a private Xvfb) already set:
#   run_benchmarks.sh BUILD_DIR
# Environment:
#   HALVANE_PEERS       the peer harness folder (default /work/shared/peers);
#                       none there: the comparison is skipped with one line
#   HALVANE_BENCH_FULL  1: the harness's full knobs (about ten minutes per
#                       toolkit); otherwise a quick look (RUNS=3 IDLE_SECS=2
#                       CLICKS=10 KEYS=10 FRAMES=200 BIG=2000)
#   HALVANE_BENCH_FILTER  a regular expression for the benchmarks to run
set -euo pipefail
build=$1
bench="$build/bench"
top=$(cd "$(dirname "$0")/../.." && pwd)

echo "== benchmarks (real and CPU time per iteration; machine load: $(cut -d' ' -f1-3 /proc/loadavg))"
echo
echo "| Benchmark | Time | CPU | Iterations |"
echo "|---|---|---|---|"
for program in "$bench"/hv_*_bench; do
    [ -x "$program" ] || continue
    "$program" --benchmark_format=csv ${HALVANE_BENCH_FILTER:+--benchmark_filter="$HALVANE_BENCH_FILTER"} \
        2>/dev/null |
        awk -F, -v suite="$(basename "$program" | sed 's/^hv_//; s/_bench$//')" '
            $1 == "name" { header = 1; next }
            header && NF >= 5 {
                gsub(/"/, "", $1)
                if ($9 == "true") {
                    gsub(/"/, "", $10)
                    printf "| %s/%s | skipped: %s | | |\n", suite, $1, $10
                    next
                }
                printf "| %s/%s | %.1f %s | %.1f %s | %s |\n", suite, $1, $3, $5, $4, $5, $2
            }'
done
echo
echo "== whole-window programs"
echo
for program in idle click_latency layout_resize; do
    [ -x "$bench/hv_${program}_program" ] || continue
    "$bench/hv_${program}_program" 2>&1 | sed "s/^/    $program: /"
done
for kind in label button progress; do
    [ -x "$bench/hv_widget_memory_program" ] || continue
    "$bench/hv_widget_memory_program" "$kind" 10000 2>&1 |
        awk -v k="$kind" '/per_widget/ {printf "    memory of 10000 %ss: %s %s bytes\n", k, $1, $2}'
done

peers=${HALVANE_PEERS:-/work/shared/peers}
echo
if [ ! -x "$peers/measure.sh" ]; then
    echo "== peer harness: none at $peers (set HALVANE_PEERS), skipped"
    exit 0
fi
echo "== peer harness ($peers)"
out="$build/peers"
mkdir -p "$out"
gcc -O2 -Wall -o "$out/xprobe" "$peers/xprobe.c" $(pkg-config --cflags --libs x11 xtst)
gcc -O2 -Wall -o "$out/xlib_app" "$peers/xlib_app.c" $(pkg-config --cflags --libs x11)
apps=(xlib)
if command -v fltk-config >/dev/null; then
    g++ -O2 -Wall -o "$out/fltk_app" "$peers/fltk_app.cxx" $(fltk-config --cxxflags) \
        $(fltk-config --ldflags) && apps=(fltk "${apps[@]}")
fi
if pkg-config --exists gtk+-3.0; then
    gcc -O2 -Wall -o "$out/gtk_app" "$peers/gtk_app.c" $(pkg-config --cflags --libs gtk+-3.0) &&
        apps+=(gtk)
fi
if pkg-config --exists Qt5Widgets; then
    g++ -O2 -Wall -fPIC -std=c++17 -o "$out/qt_app" "$peers/qt_app.cpp" \
        $(pkg-config --cflags --libs Qt5Widgets) && apps+=(qt)
fi
PEERS_BUILD_DIR="$out" "$peers/build-halvane.sh" "$top" "$build" >/dev/null
apps+=(halvane)
echo "toolkits: ${apps[*]}; machine load: $(cut -d' ' -f1-3 /proc/loadavg)"
if [ "${HALVANE_BENCH_FULL:-0}" = 1 ]; then
    "$peers/measure.sh" -b "$out" -o "$out/results" "${apps[@]}"
else
    RUNS=3 IDLE_SECS=2 CLICKS=10 KEYS=10 FRAMES=200 BIG=2000 \
        "$peers/measure.sh" -b "$out" -o "$out/results" "${apps[@]}"
fi
