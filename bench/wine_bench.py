"""The Windows program under Wine beside a bare frameless Win32 window: the
Wine rows of `make bench` (bench/run_bench.py calls wine_section).

The programs are the windows preset's build/windows/wine-bench/ (see
bench/windows/): program/Tesk-Skin-counted.exe (the shipped program plus a
count of its geometry pushes) and bare_window.exe (the Win32 twin of
bench/bare_window, following the burst with SetWindowPos). Both keep their
count in a file burst_driver makes (--count-file), since SIGUSR1 is Wine's own.
Then program/step_bench.exe times the Win32 host's own edge step, the runtime
fed the moves directly, beside a bare window's SetWindowPos step, split by
host call.

The same bursts and start-up as the Qt rows, on a display and Wine prefix of
their own, rounds in rotation (program, bare window with text, bare window),
ratios taken within each round. One Wine start-up is made and dropped first:
the first Windows process on a display also starts Wine's desktop process and
services, about half a second no program pays again. The wineserver is kept
running (-p) for the whole section for the same reason. CPU is the Windows
process's own (the Wine loader's threads), not wineserver's, as the Qt rows
leave out the X server's.
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from harness import ProcessGroup, VirtualDisplay  # noqa: E402

DEFAULT_DIR = os.path.join(HERE, "..", "build", "windows", "wine-bench")


def programs(folder):
    """The counted program and the bare window in `folder`, or None if not built."""
    program = os.path.join(folder, "program", "Tesk-Skin-counted.exe")
    bare = os.path.join(folder, "bare_window.exe")
    if os.path.isfile(program) and os.path.isfile(bare) and shutil.which("wine"):
        return program, bare
    return None


def _drive(env, work, build, args, program, misplaced):
    """burst_driver's results, as run_bench.drive gives them. Its stderr goes
    to a file, not a pipe: the Wine processes a program starts (the desktop
    process, services) outlive it holding their inherited stderr, and a pipe
    would not end until they do."""
    log_path = os.path.join(work, "driver.log")
    with open(log_path, "w") as log:
        done = subprocess.run([os.path.join(build, "bench", "burst_driver")] + args + ["--"] +
                              program, env=env, stdout=subprocess.PIPE, stderr=log, text=True,
                              timeout=300)
    if done.returncode != 0:
        with open(log_path) as log:
            raise RuntimeError("burst_driver failed: " + log.read().strip()[-2000:])
    results = {}
    for line in done.stdout.splitlines():
        r = json.loads(line)
        if not r.get("ended_where_expected", True):
            misplaced.append(f"{os.path.basename(program[1])} {r['kind']} {r['width']} px")
        results["startup" if r["kind"] == "startup" else (r["kind"], r["width"])] = r
    return results


def _median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def _step_rows(env, program, rounds):
    """step_bench.exe's CSV lines as dicts (see bench/windows/step_bench.cpp)."""
    folder = os.path.dirname(program)
    done = subprocess.run(["wine", os.path.join(folder, "step_bench.exe"), str(rounds)], env=env,
                          cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          text=True, timeout=600)
    lines = done.stdout.split()
    if done.returncode != 0 or not lines:
        raise RuntimeError(f"step_bench.exe failed ({done.returncode})")
    names = lines[0].split(",")
    return [dict(zip(names, map(float, line.split(",")))) for line in lines[1:]]


def _run_rounds(build, rounds, screen, bursts, program, bare, misplaced):
    wine = shutil.which("wine")
    group = ProcessGroup()
    work = tempfile.mkdtemp(prefix="tesk-wine-bench-")
    count = ["--count-file", os.path.join(work, "moves")]
    samples = []
    env = None
    try:
        display = VirtualDisplay(group, work, size=screen)
        display.start_window_manager()
        env = dict(display.env, WINEPREFIX=os.path.join(work, "wine"), WINEDEBUG="-all",
                   WINEDLLOVERRIDES="mscoree,mshtml=")
        subprocess.run(["wineboot", "-i"], env=env, capture_output=True, timeout=300, check=True)
        subprocess.run(["wineserver", "-p"], env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=60, check=True)

        def drive(args, argv):
            return _drive(env, work, build, count + args, [wine] + argv, misplaced)

        drive(["--startup"], [bare, "--text"])  # dropped: see above
        for _ in range(rounds):
            p = drive(["--startup"] + bursts, [program])
            t = drive(["--startup"], [bare, "--text"])
            b = drive(bursts, [bare])
            samples.append((p, t, b))
        steps = _step_rows(env, program, rounds)
    finally:
        if env is not None:
            subprocess.run(["wineserver", "-k"], env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=60)
        group.close()
        shutil.rmtree(work, ignore_errors=True)
    return samples, steps


def wine_section(build, rounds, screen, edge_widths, fmt, folder=DEFAULT_DIR):
    """Runs the Wine rounds and prints their tables; returns False if the
    Windows bench programs are not built (or Wine is missing)."""
    found = programs(os.path.abspath(folder))
    if found is None:
        return False
    program, bare = found
    bursts = []
    for w in edge_widths:
        bursts += ["--edge", str(w)]
    bursts.append("--title")
    misplaced = []  # bursts after which the window did not settle where the moves left it
    samples, steps = _run_rounds(build, rounds, screen, bursts, program, bare, misplaced)

    def pick(results, key):
        if key[0] == "edge":
            return results[key]
        return next(r for k, r in results.items() if k != "startup" and k[0] == "title")

    def per_round(fn):
        return [fn(p, t, b) for p, t, b in samples]

    print()
    print(f"Windows program under Wine (Xvfb + openbox) beside a bare frameless Win32 window "
          f"(same bursts; medians of {rounds} rounds, ratios within each round)")
    print()
    print("| Burst | CPU per move: program | bare | ratio | moves handled: program | bare "
          "| last move → final frame: program | bare |")
    print("|---|---|---|---|---|---|---|---|")
    for key in [("edge", w) for w in edge_widths] + [("title", None)]:
        label = f"right edge, {key[1]} px" if key[0] == "edge" else "title bar"
        cpu_p = _median(per_round(lambda p, t, b: pick(p, key)["cpu_ms_per_move"]))
        cpu_b = _median(per_round(lambda p, t, b: pick(b, key)["cpu_ms_per_move"]))
        ratio = _median(per_round(lambda p, t, b: pick(p, key)["cpu_ms_per_move"] /
                                  pick(b, key)["cpu_ms_per_move"]))
        handled_p = _median(per_round(lambda p, t, b: pick(p, key)["handled"]))
        handled_b = _median(per_round(lambda p, t, b: pick(b, key)["handled"]))
        final_p = _median(per_round(lambda p, t, b: pick(p, key)["final_frame_ms"]))
        final_b = _median(per_round(lambda p, t, b: pick(b, key)["final_frame_ms"]))
        print(f"| {label} | {fmt(cpu_p, 3, ' ms')} | {fmt(cpu_b, 3, ' ms')} | {fmt(ratio, 2, 'x')} "
              f"| {fmt(handled_p, 0)} of 1000 | {fmt(handled_b, 0)} of 1000 "
              f"| {fmt(final_p, 1, ' ms')} | {fmt(final_b, 1, ' ms')} |")
    print()
    print("| Start-up under Wine | Program | Bare window with text | Ratio |")
    print("|---|---|---|---|")
    for label, field, scale, unit in (("exec → first correct frame", "first_frame_ms", 1, " ms"),
                                      ("peak RSS", "peak_rss_kib", 1024, " MiB")):
        value_p = _median(per_round(lambda p, t, b: p["startup"][field] / scale))
        value_t = _median(per_round(lambda p, t, b: t["startup"][field] / scale))
        ratio = _median(per_round(lambda p, t, b: p["startup"][field] / t["startup"][field]))
        print(f"| {label} | {fmt(value_p, 1, unit)} | {fmt(value_t, 1, unit)} "
              f"| {fmt(ratio, 2, 'x')} |")
    print()
    print("Under Wine, moves handled is the median of the rounds: Wine, like Windows, folds "
          "pointer moves that wait in a queue into one, so a window that falls behind "
          "receives fewer moves. The program is wine-bench/program/Tesk-Skin-counted.exe: "
          "the shipped program plus a count of its geometry pushes.")
    print()
    print(f"Win32 host's own right-edge step under Wine (step_bench.exe: the runtime fed the "
          f"moves directly, 100 steps a round; medians of {rounds} rounds, ratios within each "
          f"round; the program's step split by host call, from its median round)")
    print()
    calls = ("geometry", "shape", "bitmaps", "text", "present")
    print("| Width | Program step | Bare SetWindowPos step | Ratio | "
          + " | ".join(calls) + " |")
    print("|---|---|---|---|" + "---|" * len(calls))
    for row in steps:
        print(f"| {int(row['width'])} px | {fmt(row['program_us'] / 1000, 2, ' ms')} "
              f"| {fmt(row['bare_us'] / 1000, 2, ' ms')} | {fmt(row['ratio'], 2, 'x')} | "
              + " | ".join(fmt(row[p + '_us'] / 1000, 2, ' ms') for p in calls) + " |")
    if misplaced:
        print()
        print("Did not settle where the moves left the window (counted anyway): "
              + "; ".join(misplaced))
    return True
