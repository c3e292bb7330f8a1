"""A private X display: Xvfb on a free display number, with openbox on it."""
import os
import select
import subprocess
import time

from .waiting import wait_until


class VirtualDisplay:
    """Xvfb started with -displayfd, so it picks a free number itself.

    `env` is the environment for clients of this display: the caller's own,
    with DISPLAY pointing here, a private HOME and XDG folders (so openbox and
    Qt read no personal settings), and no Wayland or session variables.
    """

    def __init__(self, group, workdir, size=(1280, 1024), depth=24):
        self.group = group
        self.workdir = workdir
        self.size = size
        self.display = None
        self.xvfb = None
        self.wm = None
        read_end, write_end = os.pipe()
        try:
            self.xvfb = group.start(
                "Xvfb",
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                 f"{size[0]}x{size[1]}x{depth}", "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stderr=open(os.path.join(workdir, "xvfb.log"), "wb"))
            os.close(write_end)
            write_end = -1
            self.display = ":" + self._read_display_number(read_end)
        finally:
            if write_end >= 0:
                os.close(write_end)
            os.close(read_end)
        self.env = self._client_env()

    def _read_display_number(self, fd, timeout=15.0):
        deadline = time.monotonic() + timeout
        data = b""
        while b"\n" not in data:
            left = deadline - time.monotonic()
            if left <= 0 or self.xvfb.poll() is not None:
                raise RuntimeError("Xvfb did not report a display number")
            ready, _, _ = select.select([fd], [], [], left)
            if ready:
                chunk = os.read(fd, 64)
                if not chunk:
                    raise RuntimeError("Xvfb closed its display pipe")
                data += chunk
        return data.decode().strip()

    def _client_env(self):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("WAYLAND", "XDG_", "DBUS_", "QT_", "PULSE_", "SESSION_MANAGER",
                                    "XAUTHORITY", "DESKTOP_SESSION", "GNOME_", "KDE_"))}
        home = os.path.join(self.workdir, "home")
        for sub in ("config", "cache", "data", "runtime"):
            os.makedirs(os.path.join(home, sub), exist_ok=True)
        os.chmod(os.path.join(home, "runtime"), 0o700)
        env.update(DISPLAY=self.display, HOME=home,
                   XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_CACHE_HOME=os.path.join(home, "cache"),
                   XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_RUNTIME_DIR=os.path.join(home, "runtime"))
        return env

    def run(self, argv, timeout=10.0, check=True, input=None):
        """Runs a short X client on this display; returns its stdout as text."""
        done = subprocess.run(argv, env=self.env, capture_output=True, timeout=timeout,
                              input=input, check=False)
        if check and done.returncode != 0:
            raise RuntimeError(f"{argv[0]} failed ({done.returncode}): "
                               f"{done.stderr.decode(errors='replace').strip()}")
        return done.stdout.decode(errors="replace")

    def run_bytes(self, argv, timeout=20.0):
        """Runs a short X client on this display; returns its stdout as bytes."""
        done = subprocess.run(argv, env=self.env, capture_output=True, timeout=timeout)
        if done.returncode != 0:
            raise RuntimeError(f"{argv[0]} failed ({done.returncode}): "
                               f"{done.stderr.decode(errors='replace').strip()}")
        return done.stdout

    def set_root_color(self, color):
        """A plain root window colour ('#rrggbb'), so what lies outside a
        shaped window is known."""
        self.run(["xsetroot", "-solid", color])

    def start_window_manager(self, timeout=10.0):
        """openbox with its stock configuration; returns when it manages the screen."""
        self.wm = self.group.start(
            "openbox", ["openbox", "--sm-disable"], env=self.env,
            stderr=open(os.path.join(self.workdir, "openbox.log"), "wb"))

        def managing():
            if self.wm.poll() is not None:
                raise RuntimeError("openbox exited at start")
            out = self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False)
            return "window id" in out
        wait_until(managing, timeout, what="openbox to manage the screen")

    # --- The screen's size, changed as a monitor's resolution changes (xrandr).
    def output_name(self):
        """The X screen's first connected output (Xvfb has one)."""
        for line in self.run(["xrandr", "-q"]).splitlines():
            if " connected" in line:
                return line.split()[0]
        raise RuntimeError("xrandr shows no connected output")

    def set_screen_size(self, width, height):
        """Shows the output at width x height (a mode made for it when Xvfb
        has none); the screen takes the size of the output."""
        name, output = f"{width}x{height}", self.output_name()
        # Both fail harmlessly for a mode that exists already.
        self.run(["xrandr", "--newmode", name, "0", str(width), "0", "0", "0", str(height), "0",
                  "0", "0"], check=False)
        self.run(["xrandr", "--addmode", output, name], check=False)
        self.run(["xrandr", "--output", output, "--mode", name])

    def set_framebuffer(self, width, height):
        """The screen's size alone (xrandr --fb): below the output's mode the
        output goes dark, and the screen has no monitor until its mode is set
        again (set_screen_size). xrandr then fails to keep the output and says
        so, but the screen has the size: that is checked instead."""
        self.run(["xrandr", "--fb", f"{width}x{height}"], check=False)
        current = self.run(["xrandr", "-q"]).split("current", 1)[1].split(",")[0].split("x")
        if (int(current[0]), int(current[1])) != (width, height):
            raise RuntimeError(f"xrandr --fb {width}x{height} left the screen at {current}")

    def restore_screen(self):
        """The screen as the display was started."""
        self.set_framebuffer(*self.size)
        self.set_screen_size(*self.size)

    def wait_work_area(self, expected, timeout=10.0):
        """Waits until the window manager's work area is `expected` (x, y, w, h)."""
        return wait_until(lambda: self.work_area() == tuple(expected), timeout,
                          what=f"the work area {tuple(expected)} (now {self.work_area()})")

    def work_area(self):
        """The window manager's work area (x, y, w, h) of the first desktop."""
        out = self.run(["xprop", "-root", "_NET_WORKAREA"], check=False)
        if "=" not in out:
            return (0, 0) + tuple(self.size)
        values = [int(v) for v in out.split("=", 1)[1].replace(",", " ").split()[:4]]
        return tuple(values)
