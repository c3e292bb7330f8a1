#!/usr/bin/env python3
"""Runs every benchmark once and prints one table: `make bench`.

1. The headless edge step at 465, 1280, 1920 and 3840 px beside its floor
   (bench/window_bench.cpp), repetitions interleaved at random.
2. The real Qt program under Xvfb + openbox, driven by bench/burst_driver
   (XTest), beside the bare frameless Qt window of bench/bare_window: bursts
   of 1000 moves at 1 ms deadlines over the right edge at 465, 1920 and
   3840 px and over the title bar; then exec to first correct frame and peak
   RSS beside the bare window with one line of text.

Rounds run in rotation (program, bare window with text, bare window), and a
ratio is taken within each round before the median is: the machine is
shared, and a slow round slows both sides of its pair.

Usage: run_bench.py BUILD_DIR   (a release build tree; ROUNDS=n to change the 5 rounds)

3. The Windows program under Wine beside a bare frameless Win32 window, the
   same rows (bench/wine_bench.py), when the windows preset has built them
   (build/windows/wine-bench; WINE_BENCH=0 leaves them out).

4. The Wayland edge step: the program as a client of weston beside the bare
   window on the same weston, from a configure of the compositor's resize to
   the frame at that size (bench/wayland_bench.py; WAYLAND_BENCH=0 leaves it out).
5. The largest frame tiles the program accepts through a 40-step edge drag
   beside the default skin, Qt and Wine (bench/tile_drag_bench.py;
   TILE_BENCH=0 leaves it out).

WINE_PROGRAMS=a.exe,b.exe adds the same bursts and start-up for other Windows
builds under Wine, in the Qt rotation (a fresh prefix, made once). They cannot
answer SIGUSR1 (Wine's own), so their moves handled are not counted, and the
CPU is the program's process only (not wineserver's).
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from harness import ProcessGroup, VirtualDisplay  # noqa: E402
from wayland_bench import wayland_section  # noqa: E402
from wine_bench import wine_section  # noqa: E402
from tile_drag_bench import tile_drag_section  # noqa: E402

EDGE_WIDTHS = (465, 1920, 3840)
HEADLESS_WIDTHS = (465, 1280, 1920, 3840)
SCREEN = (4000, 1200)  # room for a 3840 px window and its burst
MISPLACED = []  # bursts after which the window did not settle where the moves left it


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def headless_rows(build, rounds):
    out = subprocess.run(
        [os.path.join(build, "bench", "window_bench"), "--benchmark_filter=RightEdge",
         f"--benchmark_repetitions={rounds}", "--benchmark_enable_random_interleaving=true",
         "--benchmark_min_time=0.1", "--benchmark_format=json"],
        capture_output=True, check=True, text=True).stdout
    runs = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        if b.get("error_occurred"):
            raise RuntimeError(b["name"] + ": " + b.get("error_message", "error"))
        name, width = b["run_name"].split("/")
        runs.setdefault((name, int(width)), {})[b.get("repetition_index", 0)] = b["real_time"]
    rows = []
    for w in HEADLESS_WIDTHS:
        step, floor = runs[("BM_RightEdgeDragStep", w)], runs[("BM_RightEdgeStepFloor", w)]
        ratios = [step[i] / floor[i] for i in step if i in floor]
        rows.append((w, median(step.values()), median(floor.values()), median(ratios)))
    return rows


def drive(display, build, args, program):
    done = subprocess.run([os.path.join(build, "bench", "burst_driver")] + args + ["--"] + program,
                          env=display.env, capture_output=True, text=True, timeout=300)
    if done.returncode != 0:
        raise RuntimeError("burst_driver failed: " + done.stderr.strip())
    results = {}
    for line in done.stdout.splitlines():
        r = json.loads(line)
        if not r.get("ended_where_expected", True):
            MISPLACED.append(f"{os.path.basename(program[-1])} {r['kind']} {r['width']} px")
        key = "startup" if r["kind"] == "startup" else (r["kind"], r["width"])
        results[key] = r
    return results


def wine_env(display, work):
    env = dict(display.env, WINEPREFIX=os.path.join(work, "wine"), WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml=")
    subprocess.run(["wineboot", "-i"], env=env, capture_output=True, timeout=300, check=True)
    return env


def x_rows(build, rounds, wine_programs):
    program = [os.path.join(build, "bench", "program", "tesk-skin-counted")]
    bare = [os.path.join(build, "bench", "bare_window")]
    bursts = []
    for w in EDGE_WIDTHS:
        bursts += ["--edge", str(w)]
    bursts.append("--title")
    group = ProcessGroup()
    work = tempfile.mkdtemp(prefix="tesk-bench-")
    samples = []  # per round: (program results, bare-with-text results, bare results)
    wine_samples = {exe: [] for exe in wine_programs}
    try:
        display = VirtualDisplay(group, work, size=SCREEN)
        display.start_window_manager()
        if wine_programs:
            wine = subprocess.run(["which", "wine"], capture_output=True, text=True,
                                  check=True).stdout.strip()
            display.env = wine_env(display, work)
        for _ in range(rounds):
            p = drive(display, build, ["--startup"] + bursts, program)
            t = drive(display, build, ["--startup"], bare + ["--text"])
            b = drive(display, build, bursts, bare)
            samples.append((p, t, b))
            for exe in wine_programs:
                wine_samples[exe].append(
                    drive(display, build, ["--no-count", "--startup"] + bursts, [wine, exe]))
    finally:
        group.close()
    return samples, wine_samples


def fmt(value, digits=2, unit=""):
    return "n/a" if value is None else f"{value:.{digits}f}{unit}"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    rounds = int(os.environ.get("ROUNDS", "5"))
    if rounds < 1:
        sys.exit("ROUNDS must be at least 1")

    wine_programs = [os.path.abspath(p) for p in os.environ.get("WINE_PROGRAMS", "").split(",")
                     if p]
    headless = headless_rows(build, rounds)
    samples, wine_samples = x_rows(build, rounds, wine_programs)

    def per_round(fn):
        return [fn(p, t, b) for p, t, b in samples]

    print(f"Headless host: one right-edge step (medians of {rounds} interleaved repetitions)")
    print()
    print("| Width | Edge step | Floor | Step / floor |")
    print("|---|---|---|---|")
    for w, step, floor, ratio in headless:
        print(f"| {w} px | {fmt(step, 1, ' µs')} | {fmt(floor, 1, ' µs')} | {fmt(ratio, 2, 'x')} |")
    print()
    print(f"Qt program under Xvfb + openbox beside a bare frameless Qt window "
          f"(1000 moves at 1 ms deadlines; medians of {rounds} rounds, ratios within each round)")
    print()
    print("| Burst | CPU per move: program | bare | ratio | moves handled: program | bare "
          "| last move → final frame: program | bare |")
    print("|---|---|---|---|---|---|---|---|")
    for key in [("edge", w) for w in EDGE_WIDTHS] + [("title", None)]:
        def pick(results):
            if key[0] == "edge":
                return results[key]
            return next(r for k, r in results.items() if k != "startup" and k[0] == "title")
        label = f"right edge, {key[1]} px" if key[0] == "edge" else "title bar"
        cpu_p = median(per_round(lambda p, t, b: pick(p)["cpu_ms_per_move"]))
        cpu_b = median(per_round(lambda p, t, b: pick(b)["cpu_ms_per_move"]))
        ratio = median(per_round(lambda p, t, b: pick(p)["cpu_ms_per_move"] /
                                 pick(b)["cpu_ms_per_move"]))
        handled_p = min(per_round(lambda p, t, b: pick(p)["handled"]))
        handled_b = min(per_round(lambda p, t, b: pick(b)["handled"]))
        final_p = median(per_round(lambda p, t, b: pick(p)["final_frame_ms"]))
        final_b = median(per_round(lambda p, t, b: pick(b)["final_frame_ms"]))
        print(f"| {label} | {fmt(cpu_p, 3, ' ms')} | {fmt(cpu_b, 3, ' ms')} | {fmt(ratio, 2, 'x')} "
              f"| {handled_p} of 1000 | {handled_b} of 1000 "
              f"| {fmt(final_p, 1, ' ms')} | {fmt(final_b, 1, ' ms')} |")
    print()
    print("| Start-up | Program | Bare window with text | Ratio |")
    print("|---|---|---|---|")
    first_p = median(per_round(lambda p, t, b: p["startup"]["first_frame_ms"]))
    first_t = median(per_round(lambda p, t, b: t["startup"]["first_frame_ms"]))
    first_r = median(per_round(lambda p, t, b: p["startup"]["first_frame_ms"] /
                               t["startup"]["first_frame_ms"]))
    rss_p = median(per_round(lambda p, t, b: p["startup"]["peak_rss_kib"] / 1024))
    rss_t = median(per_round(lambda p, t, b: t["startup"]["peak_rss_kib"] / 1024))
    rss_r = median(per_round(lambda p, t, b: p["startup"]["peak_rss_kib"] /
                             t["startup"]["peak_rss_kib"]))
    print(f"| exec → first correct frame | {fmt(first_p, 1, ' ms')} | {fmt(first_t, 1, ' ms')} "
          f"| {fmt(first_r, 2, 'x')} |")
    print(f"| peak RSS | {fmt(rss_p, 1, ' MiB')} | {fmt(rss_t, 1, ' MiB')} | {fmt(rss_r, 2, 'x')} |")
    print()
    print("Moves handled: the fewest of any round. The program is bench/program/tesk-skin-counted: "
          "the shipped program plus a count of its geometry pushes.")
    for exe, runs in wine_samples.items():
        print()
        print(f"Windows program under Wine: {exe}")
        print()
        print("| Burst | CPU per move | last move → final frame |")
        print("|---|---|---|")
        for w in EDGE_WIDTHS:
            cpu = median([r[("edge", w)]["cpu_ms_per_move"] for r in runs])
            final = median([r[("edge", w)]["final_frame_ms"] for r in runs])
            print(f"| right edge, {w} px | {fmt(cpu, 3, ' ms')} | {fmt(final, 1, ' ms')} |")
        titles = [next(v for k, v in r.items() if k != "startup" and k[0] == "title") for r in runs]
        print(f"| title bar | {fmt(median([t['cpu_ms_per_move'] for t in titles]), 3, ' ms')} "
              f"| {fmt(median([t['final_frame_ms'] for t in titles]), 1, ' ms')} |")
        print(f"| exec → first correct frame | "
              f"{fmt(median([r['startup']['first_frame_ms'] for r in runs]), 1, ' ms')} | |")
        print(f"| peak RSS | "
              f"{fmt(median([r['startup']['peak_rss_kib'] / 1024 for r in runs]), 1, ' MiB')} | |")
    if os.environ.get("WAYLAND_BENCH", "1") != "0":
        if not wayland_section(build, rounds, fmt):
            print()
            print("No Wayland rows: weston is missing (tools/install-deps.sh e2e).")
    if os.environ.get("WINE_BENCH", "1") != "0":
        if not wine_section(build, rounds, SCREEN, EDGE_WIDTHS, fmt):
            print()
            print("No Windows rows: build/windows/wine-bench is not built (make build-windows) "
                  "or Wine is missing.")
    if os.environ.get("TILE_BENCH", "1") != "0":
        tile_drag_section(os.path.join(build, "dist"),
                          os.path.join(HERE, "..", "dist", "windows"), rounds)
    if MISPLACED:
        print()
        print("Did not settle where the moves left the window (counted anyway): "
              + "; ".join(MISPLACED))


if __name__ == "__main__":
    main()
