#!/usr/bin/env bash
# The memory and start-up figures of the 4K chain, each as a ratio against its anchor measured in
# the same run: the JPEG write against cjpeg from PPM, peak memory against the picture's own bytes, the
# program's memory against its idle figure, the command-line start against ImageMagick identify.
# Whole-process times are medians of alternating runs.
# Usage: bash bench/memory-and-jpeg.sh [REPEATS]   (GRABORA=build/grabora, GRABORA_BENCH=build/grabora-bench)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/timing.sh
program=${GRABORA:-$PWD/build/grabora}
bench=${GRABORA_BENCH:-$PWD/build/grabora-bench}

png=$screens/shot-3840x2160.png
ppm=$screens/shot-3840x2160.ppm
bmp=$work/in.bmp
convert "$png" BMP3:"$bmp"
pixel_bytes=$((3840 * 2160 * 3))
convert -size 8x8 xc:gray "$work/tiny.png"

# alternate N 'COMMAND A' 'COMMAND B': the median wall-clock and CPU (user + system, all threads)
# milliseconds of each, run in turns: "wallA wallB cpuA cpuB". CPU time stands up better on a busy
# machine. The commands are plain words, run without a shell.
alternate() {
  "$py" - "$@" <<'PY'
import resource, shlex, statistics, subprocess, sys, time
n, commands = int(sys.argv[1]), [shlex.split(c) for c in sys.argv[2:]]
wall, cpu = [[] for _ in commands], [[] for _ in commands]
for _ in range(n):
    for i, argv in enumerate(commands):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.perf_counter()
        subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wall[i].append((time.perf_counter() - start) * 1000)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpu[i].append((after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime) * 1000)
print(" ".join(f"{statistics.median(m):.1f}" for m in wall + cpu))
PY
}

peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
row() { printf '%-58s %s\n' "$1" "$2"; }

# cjpeg reads the same pixels from PPM, its quickest input (its BMP input is slower, which would flatter us).
read -r ours theirs ourCpu theirCpu < <(alternate "$repeats" "$cli process $bmp -o $work/g.jpg --format jpg" \
                                                           "cjpeg -quality 80 -outfile $work/c.jpg $ppm")
row "BMP -> JPEG q80 against cjpeg -quality 80 from PPM (goal <= 1.3)" \
    "$(awk -v a="$ours" -v b="$theirs" -v c="$ourCpu" -v d="$theirCpu" 'BEGIN {
       printf "%.2fx  (%s ms against %s ms; CPU %.2fx, %s ms against %s ms)", a / b, a, b, c / d, c, d}')"

kb=$(peak_kb "$cli" process "$bmp" -o "$work/g.jpg" --format jpg)
row "peak resident, BMP -> JPEG, against the pixels (goal <= 1.5)" \
    "$(awk -v k="$kb" -v p="$pixel_bytes" 'BEGIN {printf "%.2fx  (%d KB)", k * 1024 / p, k}')"

kb=$(peak_kb "$cli" process "$bmp" -o "$work/g.bmp" --set Sharpen=1 --set PhotoFilter=1 --set AutoLevel=1 \
     --set Gamma=1 --set BW=1 --set Boost=1 --set Contrast=1 --set Bright=1 --set Border=1 --set Shadow=1)
row "peak resident, sharpen + tone + border + shadow (goal <= 2.5)" \
    "$(awk -v k="$kb" -v p="$pixel_bytes" 'BEGIN {printf "%.2fx  (%d KB)", k * 1024 / p, k}')"

if [ -x "$program" ] && command -v Xvfb >/dev/null && command -v icewm >/dev/null && command -v xclip >/dev/null; then
  read -r idle pasted peak tray < <("$py" bench/program-memory.py "$program" "$png")
  row "program after pasting, above idle, against the pixels (goal <= 3)" \
      "$(awk -v i="$idle" -v k="$pasted" -v h="$peak" -v t="$tray" -v p="$pixel_bytes" 'BEGIN {
         printf "%.2fx  (idle %d KB, pasted %d KB, peak %d KB = %.2fx, in the tray %d KB = %.2fx)",
                (k - i) * 1024 / p, i, k, h, (h - i) * 1024 / p, t, (t - i) * 1024 / p}')"
else
  row "program after pasting" "skipped: needs $program, Xvfb, icewm and xclip"
fi

if [ -x "$bench" ]; then
  ms=$("$bench" --benchmark_filter='BM_Process/8/3840/2160' --benchmark_repetitions="$repeats" \
       --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
       awk -F, '/_median/ {print $3}')
  row "in-process Process, full chain at 4K, against 50 ms (goal < 1)" \
      "$(awk -v m="$ms" 'BEGIN {printf "%.2fx  (%.1f ms)", m / 50, m}')"
else
  row "in-process Process" "skipped: no $bench"
fi

read -r ours identify ourCpu identifyCpu < <(alternate "$((repeats * 3))" "$cli info $work/tiny.png" \
                                                               "identify $work/tiny.png")
read -r truth _ truthCpu _ < <(alternate "$((repeats * 3))" "/bin/true" "/bin/true")
row "grabora-cli info start, minus identify's (goal <= 3 ms)" \
    "$(awk -v a="$ours" -v b="$identify" -v t="$truth" -v c="$ourCpu" -v d="$identifyCpu" -v u="$truthCpu" 'BEGIN {
       printf "%+.1f ms  (%s ms; identify %s ms; /bin/true %s ms; CPU %s, %s and %s ms)", a - b, a, b, t, c, d, u}')"
