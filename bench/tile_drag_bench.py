"""A 40-step drag of the right edge at 10 ms a step, from the first move to
the window settled at the size the moves give: the default skin beside one
whose frame tiles are as large as the program accepts, picture and file
(every step reads and decodes them all). The Qt program, and the Windows program under Wine when
it is built. Rounds alternate the two skins; the ratio is taken within a
round. `make bench` prints it (bench/run_bench.py calls tile_drag_section).

Run alone: tile_drag_bench.py DIST [WINDOWS_DIST] [--tiles WxH]...
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from harness import Session  # noqa: E402
from common.big_tiles import LARGEST_FILE, LARGEST_PICTURE, write_frame_tiles  # noqa: E402

STEPS, STEP_PX, STEP_S = 40, 5, 0.010
LARGEST_TILE = LARGEST_PICTURE


def drag_settle_s(x, window, timeout=60.0):
    """Seconds from the first move of the drag to the window at its final width."""
    info = x.info(window)
    px, py = info.x + info.width - 1, info.y + info.height // 2
    x.move_pointer(px, py)
    x.press()
    start = time.monotonic()
    try:
        for i in range(1, STEPS + 1):
            x.move_pointer(px + i * STEP_PX, py)
            time.sleep(max(0.0, start + i * STEP_S - time.monotonic()))
    finally:
        x.release()
    # Each move sets Width += the pointer's X in the 2-pixel edge: the drag
    # ends with the pointer on the edge's left column.
    expected = px + STEPS * STEP_PX - info.x + 2
    while x.info(window).width != expected:
        if time.monotonic() - start > timeout:
            return None
        time.sleep(0.002)
    return time.monotonic() - start


def skin_copy(dist, work, name, tiles):
    folder = os.path.join(work, name)
    shutil.copytree(dist, folder)
    if tiles:
        write_frame_tiles(os.path.join(folder, "skin"), *tiles)
    return folder


def run_rounds(session, programs, rounds, launch):
    """{name: [seconds per round]} for the programs {name: path}, alternating."""
    times = {name: [] for name in programs}
    for _ in range(rounds):
        for name, program in programs.items():
            app = launch(program)
            window = session.x.wait_window(app.pid, "^Tesk Skin v", 40)
            time.sleep(0.5)  # the first frame and the audio output's start are done
            times[name].append(drag_settle_s(session.x, window))
            app.stop()
    return times


def summary(times, base="default"):
    rows = []
    for name, values in times.items():
        ratios = [v / b for v, b in zip(values, times[base]) if v and b]
        rows.append((name, statistics.median([v for v in values if v] or [0]),
                     statistics.median(ratios) if ratios else None))
    return rows


def tile_drag_section(dist, windows_dist, rounds, tile_sizes=(LARGEST_TILE,)):
    """Prints the section's table; returns the rows."""
    work = tempfile.mkdtemp(prefix="tesk-tile-bench-")
    out = []
    try:
        with Session(size=(1280, 1024)) as session:
            programs = {"default": os.path.join(skin_copy(dist, work, "default", None),
                                                "tesk-skin")}
            for w, h in tile_sizes:
                programs[f"{w} x {h}"] = os.path.join(
                    skin_copy(dist, work, f"tiles-{w}x{h}", (w, h)), "tesk-skin")
            times = run_rounds(session, programs, rounds, lambda p: session.launch([p]))
            out.append(("Qt program", summary(times)))
            if windows_dist and os.path.isdir(windows_dist) and shutil.which("wine"):
                env = {"WINEPREFIX": os.path.join(work, "wine"), "WINEDEBUG": "-all",
                       "WINEDLLOVERRIDES": "mscoree,mshtml="}
                subprocess.run(["wineboot", "-i"], env=dict(session.env, **env),
                               capture_output=True, timeout=300, check=True)
                exes = {"default": os.path.join(skin_copy(windows_dist, work, "w-default", None),
                                                "Tesk-Skin.exe")}
                for w, h in tile_sizes:
                    exes[f"{w} x {h}"] = os.path.join(
                        skin_copy(windows_dist, work, f"w-tiles-{w}x{h}", (w, h)),
                        "Tesk-Skin.exe")
                times = run_rounds(session, exes, rounds,
                                   lambda p: session.launch(["wine", p], env=env))
                out.append(("Windows program under Wine", summary(times)))
                subprocess.run(["wineserver", "-k"], env=dict(session.env, **env),
                               capture_output=True, timeout=60)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print()
    print(f"Frame tiles through a {STEPS}-step right-edge drag ({STEP_PX} px every "
          f"{STEP_S * 1000:.0f} ms), first move to the window settled at its final size "
          f"(medians of {rounds} rounds, ratios within each round)")
    print()
    print("| Program | Frame tiles | Settled after | Ratio to the default skin |")
    print("|---|---|---|---|")
    for program, rows in out:
        for name, seconds, ratio in rows:
            tiles = ("default skin" if name == "default" else
                     f"every frame tile {name}, in a file of {LARGEST_FILE >> 20} MiB")
            print(f"| {program} | {tiles} | {seconds:.2f} s | "
                  f"{'n/a' if ratio is None else f'{ratio:.2f}x'} |")
    return out


def main():
    args = sys.argv[1:]
    sizes = []
    while "--tiles" in args:
        at = args.index("--tiles")
        w, h = args[at + 1].split("x")
        sizes.append((int(w), int(h)))
        del args[at:at + 2]
    if not args:
        sys.exit(__doc__)
    rounds = int(os.environ.get("ROUNDS", "5"))
    tile_drag_section(args[0], args[1] if len(args) > 1 else None, rounds,
                      tuple(sizes) or (LARGEST_TILE,))


if __name__ == "__main__":
    main()
