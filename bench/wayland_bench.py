"""The Wayland edge step for `make bench`: the program as a client of weston
(nested in Xvfb, as the Wayland end-to-end suite runs it) beside the bare
frameless Qt window (bench/bare_window) on the same weston.

On Wayland the compositor sizes the window: a drag on the right edge is
handed to it, and it configures a new size at each pointer move. What is
measured is the client's answer: from a configure's arrival to the commit of
a buffer of that size (the frame at the configured size), read from each
client's own protocol log (WAYLAND_DEBUG, whose cost both sides pay), and
how many configures got a frame of their own (a configure overtaken by the
next before its frame was committed got none). One burst: MOVES pointer
moves out and back over the right edge, MOVE_GAP_S apart (a 125 Hz mouse).
Rounds alternate program and bare window; the ratio is taken within a round.
"""
import os
import re
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from harness import Session, Weston, wait_until  # noqa: E402

SCREEN = (1600, 900)
MOVES = 160
MOVE_GAP_S = 0.008
CAPTIONS = {"program": "Tesk Skin v1.0", "bare": "bare_window"}

_LINE = re.compile(r"^\[\s*(\d+)\.(\d+)\]\s+(->\s+)?(\S+?)@(\d+)\.(\w+)\((.*)\)\s*$")


def frame_latencies(log_path):
    """(latencies in ms, configures, configures with a frame of their own) from
    a client's WAYLAND_DEBUG log: each sized xdg_toplevel configure to the
    first commit of a buffer of that size, if one comes before the next
    configure's."""
    buffers = {}  # wl_buffer id -> (width, height)
    attached = {}  # wl_surface id -> the buffer attached and not yet committed
    pending = None  # (time, size) of the last configure not yet framed
    latencies, configures = [], 0
    with open(log_path, errors="replace") as f:
        for line in f:
            m = _LINE.match(line)
            if not m:
                continue
            ms = int(m.group(1)) + int(m.group(2)) / 1000.0
            sent, iface, obj, msg, args = m.group(3), m.group(4), m.group(5), m.group(6), m.group(7)
            if not sent and iface == "xdg_toplevel" and msg == "configure":
                w, h = (int(v) for v in args.split(",")[:2])
                if w > 0 and h > 0:
                    configures += 1
                    pending = (ms, (w, h))
            elif sent and iface == "wl_shm_pool" and msg == "create_buffer":
                fields = [v.strip() for v in args.split(",")]
                buffer_id = re.search(r"wl_buffer@(\d+)", fields[0]).group(1)
                buffers[buffer_id] = (int(fields[2]), int(fields[3]))
            elif sent and iface == "wl_surface" and msg == "attach":
                found = re.search(r"wl_buffer@(\d+)", args)
                if found:
                    attached[obj] = buffers.get(found.group(1))
            elif sent and iface == "wl_surface" and msg == "commit":
                size = attached.pop(obj, None)
                if pending is not None and size == pending[1]:
                    latencies.append(ms - pending[0])
                    pending = None
    return latencies, configures, len(latencies)


def burst(weston, session, app, caption):
    """A right-edge drag handed to weston: MOVES moves, out then back."""
    x, y, w, h = weston.wait_window(app.pid, caption)
    start = (x + w - 1, y + h // 2)
    # Out and back to the right where the output has room, else in and back.
    way = 1 if start[0] + 8 + MOVES // 2 < SCREEN[0] else -1
    x11 = session.x
    x11.move_pointer(*start)
    wait_until(lambda: weston.views(app.pid, role="wl_pointer-cursor"), 5,
               what="the client's cursor over its window")
    x11.press(1)
    grabbed_at = (start[0] + 4 * way, start[1])
    x11.move_pointer(*grabbed_at)
    wait_until(lambda: not weston.views(app.pid, role="wl_pointer-cursor"), 5,
               what="weston to take the drag")
    path = []
    for i in range(1, MOVES + 1):
        offset = i if i <= MOVES // 2 else MOVES - i
        path += ["mousemove", grabbed_at[0] + way * offset, start[1], "sleep", MOVE_GAP_S]
    x11.xdotool(*path)
    x11.release(1)
    # Back where the drag was taken (weston sizes from the press): the last
    # configure has had its answer.
    wait_until(lambda: (weston.window(app.pid, caption) or (0, 0, 0, 0))[2] == w + 4 * way, 5,
               what="the window back at its width")


def run_round(build, session, weston, which, index):
    program = {"program": [os.path.join(build, "dist", "tesk-skin")],
               "bare": [os.path.join(build, "bench", "bare_window"), "--text"]}[which]
    log = os.path.join(session.workdir, f"{which}-{index}.wayland.log")
    app = session.launch(program, env=dict(weston.env, WAYLAND_DEBUG="1"))
    try:
        burst(weston, session, app, CAPTIONS[which])
    finally:
        app.stop()
    os.replace(app.err_path, log)
    return frame_latencies(log)


def wayland_section(build, rounds, table):
    """Adds the Wayland rows to `table` (run_bench.Table); returns False when
    weston or Qt's Wayland platform is missing (nothing added)."""
    if not all(os.path.exists(p) for p in ("/usr/bin/weston", "/usr/bin/weston-debug")):
        return False
    samples = []  # per round: {which: (median latency, configures, framed)}
    with Session(size=SCREEN, window_manager=False) as session:
        weston = Weston(session)
        for i in range(rounds):
            samples.append({})
            for which in ("program", "bare"):
                latencies, configures, framed = run_round(build, session, weston, which, i)
                samples[-1][which] = (statistics.median(latencies) if latencies else None,
                                      configures, framed)

    def med(values):
        values = [v for v in values if v is not None]
        return statistics.median(values) if values else None
    ratios = [s["program"][0] / s["bare"][0] for s in samples if s["program"][0] and s["bare"][0]]
    framed = {w: min(s[w][2] for s in samples) for w in ("program", "bare")}
    configured = {w: min(s[w][1] for s in samples) for w in ("program", "bare")}
    table.section(f"Qt program as a Wayland client of weston beside the bare frameless Qt window "
                  f"(a right-edge resize handed to the compositor, {MOVES} moves "
                  f"{MOVE_GAP_S * 1000:.0f} ms apart; {rounds} rounds)")
    table.add("configure → frame", "from 465 px", med([s["program"][0] for s in samples]),
              med([s["bare"][0] for s in samples]), ratios, digits=2)
    table.note("configures with their own frame, fewest of any round", "from 465 px",
               f"program {framed['program']} of {configured['program']}, "
               f"bare {framed['bare']} of {configured['bare']}")
    return True
