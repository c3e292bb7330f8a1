#!/usr/bin/env python3
"""Runs every benchmark once and prints one table: `make bench`.

1. The headless edge step at 465, 1280, 1920 and 3840 px beside its floor
   (bench/window_bench.cpp), repetitions interleaved at random.
2. The real Qt program under Xvfb + openbox (with a PulseAudio null sink, so
   that its sound output loads as on a desktop), driven by bench/burst_driver
   (XTest), beside the bare frameless Qt window of bench/bare_window: bursts
   of 1000 moves at 1 ms deadlines over the right edge at 465, 1920 and
   3840 px and over the title bar; then exec to first correct frame and peak
   RSS beside the bare window with one line of text.

Rounds run in rotation (program, bare window with text, bare window), and a
ratio is taken within each round before the median is: the machine is
shared, and a slow round slows both sides of its pair. Start-up, which swings
most, also runs alone in pairs, four pairs a round.

Usage: run_bench.py BUILD_DIR   (a release build tree; ROUNDS=n to change the 5 rounds)

3. The Windows program under Wine beside a bare frameless Win32 window given
   the program's shape at each size, the same rows and the Win32 host's own
   step beside that fair peer (bench/wine_bench.py), when the windows preset
   has built them (build/windows/wine-bench; WINE_BENCH=0 leaves them out).

All of it is printed as one table, with the peers, the ratios, the spread of
the round ratios and the targets.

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
from harness.audio import NullSinkAudio  # noqa: E402
from wayland_bench import wayland_section  # noqa: E402
from wine_bench import wine_section  # noqa: E402
from tile_drag_bench import tile_drag_section  # noqa: E402

EDGE_WIDTHS = (465, 1920, 3840)
HEADLESS_WIDTHS = (465, 1280, 1920, 3840)
SCREEN = (4000, 1200)  # room for a 3840 px window and its burst
STARTUP_ROUNDS_PER_ROUND = 4  # start-ups alone, beside each round's own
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
        rows.append((w, median(step.values()), median(floor.values()), ratios))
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
    startups = []  # (program, bare with text) start-ups, the rounds' and those run alone
    wine_samples = {exe: [] for exe in wine_programs}
    try:
        display = VirtualDisplay(group, work, size=SCREEN)
        display.start_window_manager()
        # The program's sound output loads as on a desktop: with a sound
        # server to connect to (a null sink).
        display.env = NullSinkAudio(group, work, display.env).env
        if wine_programs:
            wine = subprocess.run(["which", "wine"], capture_output=True, text=True,
                                  check=True).stdout.strip()
            display.env = wine_env(display, work)
        for _ in range(rounds):
            p = drive(display, build, ["--startup"] + bursts, program)
            t = drive(display, build, ["--startup"], bare + ["--text"])
            b = drive(display, build, bursts, bare)
            samples.append((p, t, b))
            startups.append((p["startup"], t["startup"]))
            for exe in wine_programs:
                wine_samples[exe].append(
                    drive(display, build, ["--no-count", "--startup"] + bursts, [wine, exe]))
        # Start-up alone, in pairs: a start takes half a second and swings
        # widely on a shared machine, so it gets more rounds than the bursts.
        for _ in range(STARTUP_ROUNDS_PER_ROUND * rounds):
            p = drive(display, build, ["--startup"], program)
            t = drive(display, build, ["--startup"], bare + ["--text"])
            startups.append((p["startup"], t["startup"]))
    finally:
        group.close()
    return samples, startups, wine_samples


def fmt(value, digits=2, unit=""):
    return "n/a" if value is None else f"{value:.{digits}f}{unit}"


class Table:
    """The one table make bench prints: a row per measure and width, with the
    program, its peer, their ratio (the median of the ratios taken within each
    round), the spread of those round ratios, and the target where there is one."""

    def __init__(self):
        self.rows = []

    def section(self, title):
        self.rows.append((f"**{title}**", "", "", "", "", "", "", ""))

    def note(self, measure, width, text):
        self.rows.append((measure, width, text, "", "", "", "", ""))

    def add(self, measure, width, program, peer, ratios=None, target="", met=None, digits=3,
            unit=" ms"):
        ratios = [r for r in (ratios or []) if r is not None]
        spread = f"{min(ratios):.2f}–{max(ratios):.2f}" if len(ratios) > 1 else ""
        verdict = "" if met is None else ("met" if met else "**not met**")
        self.rows.append((measure, width, fmt(program, digits, unit), fmt(peer, digits, unit),
                          fmt(median(ratios), 2, "x"), spread, target, verdict))

    def print(self):
        print("| Measure | Width | Program | Peer | Ratio | Round ratios | Target | |")
        print("|---|---|---|---|---|---|---|---|")
        for row in self.rows:
            print("| " + " | ".join(row) + " |")


def linux_rows(table, samples, startups, headless, rounds):
    def per_round(fn):
        return [fn(p, t, b) for p, t, b in samples]

    def pick(results, key):
        if key[0] == "edge":
            return results[key]
        return next(r for k, r in results.items() if k != "startup" and k[0] == "title")

    def cpu(results, key):
        return pick(results, key)["cpu_ms_per_move"]

    table.section(f"Qt program under Xvfb + openbox with a sound server, beside the bare "
                  f"frameless Qt window (1000 moves at 1 ms deadlines; {rounds} rounds)")
    for w in EDGE_WIDTHS:
        key = ("edge", w)
        ratios = per_round(lambda p, t, b: cpu(p, key) / cpu(b, key))
        table.add("CPU per edge move", f"{w} px", median(per_round(lambda p, t, b: cpu(p, key))),
                  median(per_round(lambda p, t, b: cpu(b, key))), ratios, "≤ 1.25x",
                  median(ratios) <= 1.25)
    for w in EDGE_WIDTHS:
        key = ("edge", w)
        final_p = median(per_round(lambda p, t, b: pick(p, key)["final_frame_ms"]))
        bound = 5 if w >= 3800 else 3
        table.add("last move → final frame", f"{w} px", final_p,
                  median(per_round(lambda p, t, b: pick(b, key)["final_frame_ms"])), None,
                  f"≤ {bound} ms", final_p is not None and final_p <= bound, 1)
    for w in EDGE_WIDTHS:
        key = ("edge", w)
        handled_p = min(per_round(lambda p, t, b: pick(p, key)["handled"]))
        handled_b = min(per_round(lambda p, t, b: pick(b, key)["handled"]))
        table.add("moves handled, fewest of any round", f"{w} px", handled_p, handled_b, None,
                  "1000 of 1000", handled_p == 1000, 0, " of 1000")
    title = ("title", None)
    table.add("CPU per title-bar move", "", median(per_round(lambda p, t, b: cpu(p, title))),
              median(per_round(lambda p, t, b: cpu(b, title))),
              per_round(lambda p, t, b: cpu(p, title) / cpu(b, title)))
    table.add("title bar: last move → final frame", "",
              median(per_round(lambda p, t, b: pick(p, title)["final_frame_ms"])),
              median(per_round(lambda p, t, b: pick(b, title)["final_frame_ms"])), None, digits=1)
    def pairs(field, scale=1):
        return ([p[field] / scale for p, t in startups], [t[field] / scale for p, t in startups],
                [p[field] / t[field] for p, t in startups])

    p, t, first = pairs("first_frame_ms")
    table.add(f"exec → first correct frame, {len(startups)} start-ups in pairs (peer: the bare "
              f"window with text)", "", median(p), median(t), first, "≤ 1.05x",
              median(first) <= 1.05, 1)
    p, t, rss = pairs("peak_rss_kib", 1024)
    table.add("peak RSS then, the sound output loaded (peer: the bare window with text)", "",
              median(p), median(t), rss, "≤ 1.1x", median(rss) <= 1.1, 1, " MiB")
    table.section(f"Headless host: one right-edge step beside its floor (the same files read "
                  f"and decoded and blocks copied, no runtime; {rounds} interleaved repetitions)")
    for w, step, floor, ratios in headless:
        table.add("edge step", f"{w} px", step, floor, ratios, digits=1, unit=" µs")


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
    samples, startups, wine_samples = x_rows(build, rounds, wine_programs)
    table = Table()
    linux_rows(table, samples, startups, headless, rounds)
    for exe, runs in wine_samples.items():
        table.section(f"Windows program under Wine in the Qt rotation: {exe} "
                      f"(its own process's CPU; moves not counted)")
        for w in EDGE_WIDTHS:
            table.add("CPU per edge move", f"{w} px",
                      median([r[("edge", w)]["cpu_ms_per_move"] for r in runs]), None)
            table.add("last move → final frame", f"{w} px",
                      median([r[("edge", w)]["final_frame_ms"] for r in runs]), None, digits=1)
        table.add("exec → first correct frame", "",
                  median([r["startup"]["first_frame_ms"] for r in runs]), None, digits=1)
        table.add("peak RSS", "", median([r["startup"]["peak_rss_kib"] / 1024 for r in runs]),
                  None, digits=1, unit=" MiB")
    wayland_wanted = os.environ.get("WAYLAND_BENCH", "1") != "0"
    wayland_built = wayland_wanted and wayland_section(build, rounds, table)
    wine_wanted = os.environ.get("WINE_BENCH", "1") != "0"
    wine_built = wine_wanted and wine_section(build, rounds, SCREEN, EDGE_WIDTHS, table)
    table.print()
    print()
    print("Ratios are the median of the ratios taken within each round (program and peer run in "
          "rotation, so a slow round slows both); \"round ratios\" is their spread. The Qt "
          "program is bench/program/tesk-skin-counted (the shipped program plus a count of its "
          "geometry pushes). Peak RSS is taken once the first frame has settled, the audio "
          "module loaded (the first sound connects it to the server).")
    if wayland_built:
        print()
        print("Wayland, configure → frame: from a configure's arrival at the client to the commit "
              "of a buffer of its size (the clients' own protocol logs); configures with their own "
              "frame: the fewest of any round.")
    if wayland_wanted and not wayland_built:
        print()
        print("No Wayland rows: weston is missing (tools/install-deps.sh e2e).")
    if wine_wanted and not wine_built:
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
