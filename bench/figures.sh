#!/bin/bash
# The work figures of the commands, as make bench reports them: instructions counted by
# callgrind (the same on every run of the same build, unlike times on a shared machine) and
# the peak resident memory from /usr/bin/time -v, and the web page's in headless Chromium.
#   bench/figures.sh [BUILD] [PYTHON] [WEB_BUILD]
set -u
build=$(cd "${1:-build}" && pwd)
python=${2:-/usr/bin/python3}
web=${3:-build-web}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! command -v valgrind > /dev/null; then
    echo "bench/figures.sh: valgrind not found; no instruction counts" >&2
    exit 0
fi

# Instructions of a command under callgrind, optionally only inside the functions matched by
# a --toggle-collect pattern; the command reads standard input from $stdin.
instructions() {
    local toggle=$1
    shift
    local options=(--tool=callgrind --callgrind-out-file="$work/callgrind.out")
    [ -z "$toggle" ] || options+=(--toggle-collect="$toggle")
    (cd "$work" && valgrind "${options[@]}" "$@" < "$stdin" > /dev/null 2> "$work/callgrind.err")
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/callgrind.err"
}

peak_kb() {
    (cd "$work" && /usr/bin/time -v "$@" < "$stdin" > /dev/null 2> "$work/time.err")
    sed -n 's/.*Maximum resident set size (kbytes): \([0-9]*\).*/\1/p' "$work/time.err"
}

report() {  # label, figure, unit, target
    printf '%-58s %12s %-13s %s\n' "$1" "$2" "$3" "${4:-}"
}

echo "Work figures (callgrind instructions, peak memory)"

stdin=$work/standard.txt
printf '2\n2\n10\n5\n200\ny\nres.txt\n' > "$stdin"
report "standard run, brinovex_inclusion, whole process" \
    "$(instructions "" "$build/brinovex_inclusion")" instructions "target <= 5,000,000"
report "standard run, peak memory" "$(peak_kb "$build/brinovex_inclusion")" kB

stdin=/dev/null
rows=$build/batch/brinovex_batch_bench
if [ -x "$rows" ]; then
    # A worker's row after its first, which builds the worker's models: 11 rows less one, over 10.
    for row in withoutIsochore withIsochore withQuartzIsochore; do
        target="target <= 4,500,000"
        [ $row = withoutIsochore ] && target="target <= 150,000"
        [ $row = withQuartzIsochore ] && target=""
        # The row's computation is that of its measurement, inside it: the pattern names the
        # inner one alone, since callgrind toggles collection at every matching entry and exit.
        count() {
            instructions 'brinovex::RowComputation::compute(brinovex::Measurement*' "$rows" \
                --benchmark_filter="BatchRows/$row/$1\$" --benchmark_min_time=0
        }
        one=$(count 1)
        eleven=$(count 11)
        report "batch row, standard inclusion, $row" "$(((eleven - one) / 10))" instructions \
            "$target"
    done
fi

# Monte Carlo uncertainty of one inclusion, 1,000 draws on one thread (bench/MonteCarloBench.cpp).
if [ -x "$build/brinovex_bench" ]; then
    stdin=/dev/null
    for kind in withoutTrapping withTrapping; do
        report "Monte Carlo, 1,000 draws of one inclusion, $kind" \
            "$(instructions 'brinovex::MonteCarlo::run*' "$build/brinovex_bench" \
                --benchmark_filter="MonteCarlo/$kind/1000\$" --benchmark_min_time=0)" \
            instructions
    done
fi

# One isochore of the standard inclusion (10 wt.%, Th 200 °C, about 290 rows) in quartz, beside
# the same table without its host.
if [ -x "$build/brinovex_bench" ]; then
    stdin=/dev/null
    table() {  # benchmark, the function whose instructions are counted
        instructions "$2" "$build/brinovex_bench" --benchmark_filter="$1\$" \
            --benchmark_min_time=0
    }
    report "isochore in quartz, standard inclusion, whole table" \
        "$(table BM_IsochoreInQuartz 'brinovex::HostIsochore::trace*')" instructions
    report "isochore without host, standard inclusion, whole table" \
        "$(table BM_IsochoreWithoutHost 'brinovex::Isochore::trace*')" instructions
fi

# The isochore table's lines as brinovex_batch writes them, 200 inclusions (about 63,000 lines).
if [ -x "$build/batch/brinovex_batch" ]; then
    {
        echo "id,type,salinity,th,mode"
        for i in $(seq 0 199); do echo "I$i,LV,$((1 + i % 24)),$((120 + i % 230)),L"; done
    } > "$work/lines.csv"
    stdin=/dev/null
    (cd "$work" && valgrind --tool=callgrind --callgrind-out-file="$work/lines.out" \
        "$build/batch/brinovex_batch" lines.csv -o r.csv --isochores i.csv --threads 1 \
        > /dev/null 2> /dev/null)
    lines=$(($(wc -l < "$work/i.csv") - 1))
    written=$(callgrind_annotate --inclusive=yes "$work/lines.out" 2> /dev/null |
        sed -n 's/^ *\([0-9,]*\) .*IsochoreTable::appendRows.*/\1/p' | head -1 | tr -d ,)
    report "isochore table, brinovex_batch, formatting a line" "$((written / lines))" \
        instructions "target <= 1,500"
fi

if ls "$build"/python/brinovex/_brinovex*.so > /dev/null 2>&1; then
    # The package's own calls, counted by difference: N + 1 calls less one call, over N.
    brine_calls() {  # number of scalar calls, then the array length of one array call
        stdin=/dev/null
        cat > "$work/brine.py" << EOF
import numpy as np
import brinovex as bx
bx.brine(200, 500, 10)
for _ in range($1):
    bx.brine(200, 500, 10)
n = $2
if n:
    i = np.arange(n)
    bx.brine(20.0 + i * 37 % 580, 100.0 + i * 53 % 1900, (i * 7 % 26).astype(float), threads=1)
EOF
        PYTHONPATH=$build/python instructions "" "$python" "$work/brine.py"
    }
    one=$(brine_calls 0 0)
    many=$(brine_calls 100 0)
    report "python brine(200, 500, 10), a scalar call after the first" \
        "$(((many - one) / 100))" instructions "target <= 60,000"
    array=$(brine_calls 0 10000)
    report "python brine on an array, per element (10,000 states)" \
        "$(((array - one) / 10000))" instructions "target <= 25,000"
fi

# The page's renderer process (the page, its calculator's worker and its diagrams) at its
# peak over a table of 100,000 measured-looking rows with their isochores: about five minutes.
if [ -f "$web/site/index.html" ] && [ -x /usr/bin/chromium ] && [ -d "$here/../web/node_modules/playwright-core" ]; then
    read -r peak _ < <(BRINOVEX_SITE=$web/site node "$here/web/page-memory.js" 100000)
    report "web page, 100,000 rows with isochores, renderer peak memory" \
        "${peak:-failed}" kB "target < 300 MB"
fi
