#!/usr/bin/python3
"""The performance table: each row as a ratio against its anchor (another program doing the same
work, measured in this run) or against its goal, by the whole-process scripts beside this one. A
row whose script is missing, whose tools are absent or whose script fails says so and why.
Usage: python3 bench/performance-table.py [REPEATS]
       (GRABORA=build/grabora, GRABORA_CLI=build/grabora-cli, GRABORA_BENCH=build/grabora-bench)"""

import os
import re
import shutil
import subprocess
import sys

BENCH = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(BENCH)
PROGRAM = os.environ.get("GRABORA", os.path.join(ROOT, "build", "grabora"))
CLI = os.environ.get("GRABORA_CLI", os.path.join(ROOT, "build", "grabora-cli"))
SIZE = "3840x2160"

ANCHORS = {
    "overlay": "goal 35 ms median and 60 ms worst: from the hotkey to the overlay on the screen",
    "wayland": "goal 80 ms: from `grabora --region` to the overlay, in a headless sway with its portal",
    "capture": "goal 150 ms: from the hotkey to the picture on the clipboard and the auto-saved PNG",
    "jpeg": "cjpeg -quality 80 from PPM, its quickest input, the same pixels and the same encoder library",
    "resize": "vips resize 0.5 --kernel linear, PPM in and out",
    "shadow": "vips gaussblur 1.6, the blur the shadow is made of, PPM in and out",
    "png24": "vips pngsave --compression 1, from the same BMP",
    "gif": "Pillow FASTOCTREE with Floyd-Steinberg, then its GIF writer",
    "png8": "Pillow FASTOCTREE with Floyd-Steinberg, then its 8-bit PNG writer",
    "bmp": "Pillow opening the PNG and writing a BMP",
    "memory": "the picture's own bytes (3840 x 2160 x 3)",
}


def run(script, arguments, env=None):
    """The output of a script beside this one; an exception naming its last error line on failure."""
    interpreter = "bash" if script.endswith(".sh") else sys.executable
    done = subprocess.run([interpreter, os.path.join(BENCH, script)] + arguments, cwd=ROOT,
                          env=dict(os.environ, **(env or {})), capture_output=True, text=True)
    if done.returncode != 0:
        last = (done.stderr.strip().splitlines() or [f"exit status {done.returncode}"])[-1]
        raise RuntimeError(f"{script} failed: {last}")
    return done.stdout


def missing(script, tools=(), files=()):
    """Why a row cannot be measured here, or None."""
    if not os.path.exists(os.path.join(BENCH, script)):
        return f"no bench/{script}"
    absent = [tool for tool in tools if not shutil.which(tool)] + [f for f in files if not os.path.exists(f)]
    return f"needs {', '.join(absent)}" if absent else None


def contender_tables(script, repeats):
    """The medians of a comparison script's tables at 4K: {section title: {contender: ms}}."""
    tables, section = {}, None
    for line in run(script, [str(repeats)], {"GRABORA_BENCH_SIZES": SIZE}).splitlines():
        heading = re.match(r"== \S+: (.*)", line)
        if heading:
            section = tables.setdefault(heading.group(1), {})
        elif section is not None and not line.startswith("contender"):
            # The contender, its median and its output's size; a long name pushes the columns right.
            fields = line.rsplit(None, 2)
            if len(fields) == 3 and re.fullmatch(r"\d+(\.\d+)?", fields[1]):
                section[fields[0]] = float(fields[1])
    return tables


def tables_or_reason(script, tools, repeats):
    """A comparison script's tables and None, or no tables and why they cannot be had here."""
    reason = missing(script, tools, [CLI])
    if reason:
        return {}, reason
    try:
        return contender_tables(script, repeats), None
    except RuntimeError as failure:
        return {}, str(failure)


def latency(script, arguments, goal_median, goal_worst=None):
    output = run(script, arguments)
    median = re.search(r"median (\d+(?:\.\d+)?) ms", output)
    worst = re.search(r"worst (\d+(?:\.\d+)?) ms", output)
    if not median:
        raise RuntimeError(f"{script} printed no median: {output.strip()[-120:]}")
    ratio = f"{float(median.group(1)) / goal_median:.2f}x"
    if goal_worst and worst:
        ratio += f" / {float(worst.group(1)) / goal_worst:.2f}x"
    return ratio, output.strip().splitlines()[-1]


def ratio_row(tables, section, ours, anchor):
    table = tables.get(section, {})
    if ours not in table or anchor not in table:
        raise RuntimeError(f"no '{ours}' and '{anchor}' under '{section}'")
    return f"{table[ours] / table[anchor]:.2f}x", f"{table[ours]:.1f} ms against {table[anchor]:.1f} ms"


def main():
    repeats = int(sys.argv[1]) if len(sys.argv) > 1 else 7
    x11 = ("Xvfb", "icewm", "xdotool", "xwininfo")
    rows = []

    def row(name, anchor, why_not, measure):
        try:
            ratio, figures = ("skipped", why_not) if why_not else measure()
        except RuntimeError as failure:
            ratio, figures = "failed", str(failure)
        rows.append((name, ratio, figures, anchor))
        print(f"{name:<50} {ratio:>14}  {figures}", flush=True)

    print(f"{'row':<50} {'ratio':>14}  figures")
    row("X11 4K hotkey -> overlay (median / worst of 9)", "overlay", missing("overlay-latency.py", x11, [PROGRAM]),
        lambda: latency("overlay-latency.py", [PROGRAM, "9"], 35, 60))
    wayland_missing = missing("overlay-latency.py", ("sway",), [PROGRAM])
    if not wayland_missing and "--wayland" not in open(os.path.join(BENCH, "overlay-latency.py")).read():
        wayland_missing = "overlay-latency.py has no --wayland"
    row("Wayland sway grabora --region -> overlay", "wayland", wayland_missing,
        lambda: latency("overlay-latency.py", [PROGRAM, "9", "--wayland"], 80))
    row("X11 4K hotkey -> clipboard + auto-saved PNG-24", "capture",
        missing("capture-to-file.py", x11 + ("xclip",), [PROGRAM]),
        lambda: latency("capture-to-file.py", [PROGRAM, "9"], 150))

    memory_missing = missing("memory-and-jpeg.sh", ("cjpeg", "convert"), [CLI])
    memory_lines = []
    if not memory_missing:
        try:
            memory_lines = run("memory-and-jpeg.sh", [str(repeats)]).splitlines()
        except RuntimeError as failure:
            memory_missing = str(failure)

    def memory_row(title):
        """A row of memory-and-jpeg.sh: its title, then "RATIOx  (figures)" or "skipped: why"."""
        line = next((line for line in memory_lines if line.startswith(title)), "")
        skipped = re.search(r"\sskipped: (.*)$", line)
        if skipped:
            return "skipped", skipped.group(1)
        measured = re.search(r"\s(\d+(?:\.\d+)?x)\s+\((.*)\)\s*$", line)
        if not measured:
            raise RuntimeError(f"memory-and-jpeg.sh printed no '{title}' row")
        return measured.group(1), measured.group(2)

    row("BMP -> JPEG q80 vs cjpeg from PPM (goal <= 1.3x)", "jpeg", memory_missing,
        lambda: memory_row("BMP -> JPEG q80"))

    pipeline, pipeline_missing = tables_or_reason("pipeline-vs-tools.sh", ("vips", "convert", "cjpeg"), repeats)
    row("resize 50 % vs vips resize", "resize", pipeline_missing,
        lambda: ratio_row(pipeline, "resize to 50 % (linear)", "grabora-cli Resize Percent=50",
                          "vips resize 0.5 --kernel linear"))
    row("shadow vs vips gaussblur", "shadow", pipeline_missing,
        lambda: ratio_row(pipeline, "blurred edge effects (shadow, buttonize) against a Gaussian blur",
                          "grabora-cli Shadow", "vips gaussblur 1.6"))

    codecs, codecs_missing = tables_or_reason("codecs-vs-tools.sh", ("vips", "convert", "cjpeg", "djpeg"), repeats)
    row("BMP -> PNG-24 vs vips pngsave --compression 1", "png24", codecs_missing,
        lambda: ratio_row(codecs, "BMP -> PNG24", "grabora-cli", "vips pngsave --compression 1"))

    palette, palette_missing = tables_or_reason("palette-vs-tools.sh", ("convert",), repeats)
    for format in ("gif", "png8"):
        row(f"PNG -> {format.upper()} vs Pillow", format, palette_missing,
            lambda format=format: ratio_row(palette, f"PNG -> {format} (256 colours, error diffusion)",
                                            f"grabora-cli --format {format}", "Pillow FASTOCTREE + FLOYDSTEINBERG"))
    row("PNG -> BMP vs Pillow", "bmp", codecs_missing,
        lambda: ratio_row(codecs, "PNG -> BMP24", "grabora-cli", "Pillow save"))

    row("peak memory, BMP -> JPEG (goal <= 1.5x)", "memory", memory_missing,
        lambda: memory_row("peak resident, BMP -> JPEG"))
    row("peak memory, every effect (goal <= 2.5x)", "memory", memory_missing,
        lambda: memory_row("peak resident, sharpen"))
    row("program after pasting, above idle (goal <= 3x)", "memory", memory_missing,
        lambda: memory_row("program after pasting"))

    print("\nAnchors:")
    for name, _, _, anchor in rows:
        print(f"  {name}: {ANCHORS[anchor]}")


if __name__ == "__main__":
    main()
