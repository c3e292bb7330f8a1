"""The Windows program under Wine beside a bare frameless Win32 window: the
Wine rows of `make bench` (bench/run_bench.py calls wine_section).

The programs are the windows preset's build/windows/wine-bench/ (see
bench/windows/): program/Tesk-Skin-counted.exe (the shipped program plus a
count of its geometry pushes) and bare_window.exe --shaped (the Win32 twin of
bench/bare_window, following the burst with SetWindowPos and giving itself the
program's rounded shape at each size). Both keep their count in a file
burst_driver makes (--count-file), since SIGUSR1 is Wine's own. Then
program/step_bench.exe times the Win32 host's own edge step, the runtime fed
the moves directly, beside the fair peer's step (SetWindowPos and SetWindowRgn
of a CreateRoundRectRgn), split by host call.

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
    lost = []  # why a round was left out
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
            # A window under Wine now and then never takes the size the driver
            # waits for (a pointer move folded away before the press): that
            # round is left out and said so, the others stand.
            try:
                p = drive(["--startup"] + bursts, [program])
                t = drive(["--startup"], [bare, "--text", "--shaped"])
                b = drive(bursts, [bare, "--shaped"])
            except RuntimeError as failed:
                lost.append(str(failed).splitlines()[-1])
                continue
            samples.append((p, t, b))
        if not samples:
            raise RuntimeError("every Wine round failed: " + "; ".join(lost))
        steps = _step_rows(env, program, rounds)
    finally:
        if env is not None:
            subprocess.run(["wineserver", "-k"], env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=60)
        group.close()
        shutil.rmtree(work, ignore_errors=True)
    return samples, steps, lost


def wine_section(build, rounds, screen, edge_widths, table, folder=DEFAULT_DIR):
    """Runs the Wine rounds and adds their rows to `table` (run_bench.Table);
    returns False if the Windows bench programs are not built (or Wine is
    missing)."""
    found = programs(os.path.abspath(folder))
    if found is None:
        return False
    program, bare = found
    bursts = []
    for w in edge_widths:
        bursts += ["--edge", str(w)]
    bursts.append("--title")
    misplaced = []  # bursts after which the window did not settle where the moves left it
    samples, steps, lost = _run_rounds(build, rounds, screen, bursts, program, bare, misplaced)

    def pick(results, key):
        if key[0] == "edge":
            return results[key]
        return next(r for k, r in results.items() if k != "startup" and k[0] == "title")

    def per_round(fn):
        return [fn(p, t, b) for p, t, b in samples]

    table.section(f"Win32 host's own right-edge step under Wine (step_bench.exe: the runtime fed "
                  f"the moves directly, 100 steps a round, {rounds} rounds), beside the fair peer: "
                  f"a bare WS_POPUP window's SetWindowPos and SetWindowRgn of a "
                  f"CreateRoundRectRgn per step")
    for row in steps:
        table.add("edge step", f"{int(row['width'])} px", row["program_us"] / 1000,
                  row["peer_us"] / 1000, [row["ratio"]], "≤ 2x", row["ratio"] <= 2.0, 2)
    for row in steps:
        table.add("the bare window without its shape (SetWindowPos alone)",
                  f"{int(row['width'])} px", None, row["plain_us"] / 1000, None, digits=2)
    for row in steps:
        table.note("program step by host call, ms (its median round)", f"{int(row['width'])} px",
                   ", ".join(f"{name} {row[name + '_us'] / 1000:.2f}"
                             for name in ("geometry", "shape", "bitmaps", "text", "present")))
    table.section(f"Windows program under Wine (Xvfb + openbox), the same bursts beside the "
                  f"shaped bare Win32 window (bare_window.exe --shaped; {len(samples)} rounds)")
    for key in [("edge", w) for w in edge_widths] + [("title", None)]:
        label = f"{key[1]} px" if key[0] == "edge" else "title bar"
        table.add("CPU per move", label,
                  _median(per_round(lambda p, t, b: pick(p, key)["cpu_ms_per_move"])),
                  _median(per_round(lambda p, t, b: pick(b, key)["cpu_ms_per_move"])),
                  per_round(lambda p, t, b: pick(p, key)["cpu_ms_per_move"] /
                            pick(b, key)["cpu_ms_per_move"]))
    for key in [("edge", w) for w in edge_widths] + [("title", None)]:
        label = f"{key[1]} px" if key[0] == "edge" else "title bar"
        table.add("moves handled, median of the rounds", label,
                  _median(per_round(lambda p, t, b: pick(p, key)["handled"])),
                  _median(per_round(lambda p, t, b: pick(b, key)["handled"])), None, digits=0,
                  unit=" of 1000")
        table.add("last move → final frame", label,
                  _median(per_round(lambda p, t, b: pick(p, key)["final_frame_ms"])),
                  _median(per_round(lambda p, t, b: pick(b, key)["final_frame_ms"])), None,
                  digits=1)
    for label, field, scale, unit in (("exec → first correct frame", "first_frame_ms", 1, " ms"),
                                      ("peak RSS", "peak_rss_kib", 1024, " MiB")):
        table.add(label + " (peer: the bare window with text)", "",
                  _median(per_round(lambda p, t, b: p["startup"][field] / scale)),
                  _median(per_round(lambda p, t, b: t["startup"][field] / scale)),
                  per_round(lambda p, t, b: p["startup"][field] / t["startup"][field]), digits=1,
                  unit=unit)
    if misplaced:
        table.note("did not settle where the moves left the window", "", "; ".join(misplaced))
    for why in lost:
        table.note("a Wine round left out", "", why)
    return True
