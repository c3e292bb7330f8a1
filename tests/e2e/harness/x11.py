"""Reading and driving X windows with the standard tools: xdotool, xwininfo,
xprop, xev, xclip and ImageMagick's import."""
import os
import re
import subprocess
import time
from dataclasses import dataclass

from .image import RgbImage
from .waiting import wait_until


@dataclass
class WindowInfo:
    id: int
    x: int
    y: int
    width: int
    height: int
    viewable: bool

    @property
    def rect(self):
        return (self.x, self.y, self.width, self.height)


class CreatedWindows:
    """The top-level windows made while it runs, with the geometry each was
    made at (xev on the root window's substructure): {id: (x, y, w, h)}."""

    def __init__(self, display, workdir):
        self.path = os.path.join(workdir, f"created-{time.monotonic_ns()}.txt")
        self.out = open(self.path, "w")
        self.xev = subprocess.Popen(["xev", "-root", "-event", "substructure", "-event",
                                     "property"], env=display.env, stdout=self.out,
                                    stderr=subprocess.DEVNULL)

        # Watching once it reports a change of a root property of ours.
        def watching():
            if self.xev.poll() is not None:
                raise RuntimeError("xev ended at start")
            display.run(["xprop", "-root", "-f", "_TESK_WATCH", "8s", "-set", "_TESK_WATCH", "1"])
            with open(self.path) as f:
                return "_TESK_WATCH" in f.read()
        wait_until(watching, 10, interval=0.02, what="xev to watch the root window")

    def stop(self):
        if self.xev.poll() is None:
            self.xev.terminate()
            self.xev.wait(timeout=10)
        self.out.close()
        with open(self.path) as f:
            text = f.read()
        pattern = (r"CreateNotify event.*?window 0x[0-9a-f]+,\s+parent 0x[0-9a-f]+, window "
                   r"(0x[0-9a-f]+), \((-?\d+),(-?\d+)\), width (\d+), height (\d+)")
        return {int(m.group(1), 16): tuple(int(m.group(i)) for i in range(2, 6))
                for m in re.finditer(pattern, text, re.S)}


class X11:
    def __init__(self, display):
        self.display = display

    def _run(self, argv, check=True, timeout=10.0, input=None):
        return self.display.run(argv, check=check, timeout=timeout, input=input)

    # --- Finding windows.
    def windows_of(self, pid, name=None, visible=True):
        """Top-level client windows of a process, optionally matching a name regex."""
        argv = ["xdotool", "search", "--all", "--pid", str(pid)]
        if visible:
            argv.append("--onlyvisible")
        if name is not None:
            argv += ["--name", name]
        out = self._run(argv, check=False)
        return [int(line) for line in out.split()]

    def wait_window(self, pid, name, timeout=10.0, visible=True):
        ids = wait_until(lambda: self.windows_of(pid, name, visible), timeout,
                         what=f"a window named /{name}/ of pid {pid}")
        return ids[0]

    # --- Reading windows.
    def info(self, window):
        out = self._run(["xwininfo", "-id", str(window)])

        def field(label):
            return int(re.search(label + r":\s+(-?\d+)", out).group(1))
        return WindowInfo(window, field("Absolute upper-left X"), field("Absolute upper-left Y"),
                          field("Width"), field("Height"), "IsViewable" in out)

    def wait_geometry(self, window, expected, timeout=5.0):
        """Waits until the window's (x, y, w, h) is `expected`; returns the last info."""
        return wait_until(lambda: (lambda i: i if i.rect == tuple(expected) else None)(
            self.info(window)), timeout, what=f"window geometry {tuple(expected)} "
                                              f"(now {self.info(window).rect})")

    def prop(self, window, name):
        """The text after '=' of one property, or None when it is not set."""
        out = self._run(["xprop", "-id", str(window), name], check=False)
        if "=" not in out:
            return None
        return out.split("=", 1)[1].strip()

    def size_hints(self, window):
        """WM_NORMAL_HINTS as xprop prints it (one hint a line)."""
        return self._run(["xprop", "-id", str(window), "WM_NORMAL_HINTS"], check=False)

    def title(self, window):
        value = self.prop(window, "_NET_WM_NAME")
        if value is None:
            return None
        # xprop prints UTF8_STRING values quoted, with C escapes for specials.
        return bytes(value[1:-1], "utf-8").decode("unicode_escape").encode(
            "latin-1").decode("utf-8")

    def net_wm_state(self, window):
        value = self.prop(window, "_NET_WM_STATE") or ""
        return {s.strip() for s in value.split(",") if s.strip()}

    def wm_state_iconic(self, window):
        out = self._run(["xprop", "-id", str(window), "WM_STATE"], check=False)
        return "Iconic" in out

    def icon_sizes(self, window):
        """The sizes of the images in _NET_WM_ICON."""
        out = self._run(["xprop", "-notype", "-id", str(window), "32c", "_NET_WM_ICON"],
                        check=False)
        if "=" not in out:
            return []
        values = [int(v) for v in out.split("=", 1)[1].replace(",", " ").split()]
        sizes, i = [], 0
        while i + 1 < len(values):
            w, h = values[i], values[i + 1]
            sizes.append((w, h))
            i += 2 + w * h
        return sizes

    def active_window(self):
        out = self._run(["xdotool", "getactivewindow"], check=False).strip()
        return int(out) if out else None

    # --- Driving.
    def xdotool(self, *args):
        return self._run(["xdotool"] + [str(a) for a in args])

    def move_pointer(self, x, y):
        """Moves the pointer there and returns once the server has it there.
        Already there, it steps aside first, so the move is always reported
        (xdotool's --sync would wait for ever on a move to where it is)."""
        if self.pointer() == (x, y):
            self.xdotool("mousemove", "--sync", x + 1, y)
        self.xdotool("mousemove", "--sync", x, y)

    def pointer(self):
        out = self.xdotool("getmouselocation", "--shell")
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["X"]), int(values["Y"])

    def press(self, button=1):
        self.xdotool("mousedown", button)

    def release(self, button=1):
        self.xdotool("mouseup", button)

    def click(self, x, y, button=1):
        self.move_pointer(x, y)
        self.xdotool("click", button)

    def double_click(self, x, y, delay_ms=60):
        self.move_pointer(x, y)
        self.xdotool("click", "--repeat", 2, "--delay", delay_ms, 1)

    def drag(self, start, end, steps=10, button=1, after_each=None):
        """Press at start, move in `steps` straight-line steps to end, release.
        after_each(i) runs after every move (to wait for the program's answer)."""
        self.move_pointer(*start)
        self.press(button)
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            self.move_pointer(x, y)
            if after_each is not None:
                after_each(i)
        self.release(button)

    def key(self, *keys, window=None):
        argv = ["key", "--clearmodifiers"]
        self.xdotool(*(argv + list(keys)))

    def activate(self, window):
        self.xdotool("windowactivate", "--sync", window)

    def wmctrl(self, window, state_change):
        """Changes the window's _NET_WM_STATE through the window manager,
        e.g. "add,maximized_vert,maximized_horz"."""
        self._run(["wmctrl", "-i", "-r", str(window), "-b", state_change])

    def minimize(self, window):
        self.xdotool("windowminimize", "--sync", window)

    def clipboard(self):
        return self._run(["xclip", "-o", "-selection", "clipboard"], check=False)

    # --- Pixels.
    def screenshot(self):
        blob = self.display.run_bytes(["import", "-window", "root", "-depth", "8", "ppm:-"])
        return RgbImage.from_ppm(blob)

    def window_pixels(self, window_rect):
        x, y, w, h = window_rect
        return self.screenshot().crop(x, y, w, h)
