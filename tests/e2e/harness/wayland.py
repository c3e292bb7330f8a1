"""A Wayland test desktop: weston with its X11 back end, nested in a session's
Xvfb (no window manager there). Its output lies at 0,0 of the X screen, so a
screenshot of the X root shows it, and xdotool's pointer on that X display
is weston's pointer.

weston turns X pointer motion into relative motion, so its pointer starts
offset from X's: calibrate_pointer() pushes both into the corners, after
which they agree while moves stay inside the output. Where a client's
window is comes from `weston-debug scene-graph` (weston runs with --debug).
"""
import os
import re
import subprocess

from .waiting import wait_until

_INI = """[core]
xwayland=false
idle-time=0
[shell]
panel-position=none
animation=none
startup-animation=none
close-animation=none
locking=false
background-color=0xff{color}
background-image=/nonexistent
"""

# One view of the scene graph, e.g.
#   View 0 (role xdg_toplevel, PID 42, surface ID 16, top-level window 'T' of app, 0x5...):
#       position: (531, 115) -> (996, 371)
_VIEW = re.compile(r"View \d+ \(role ([^,]+), PID (\d+),(.*?)\):\s*\n\s*position: "
                   r"\((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)")


class View:
    def __init__(self, role, pid, description, x0, y0, x1, y1):
        self.role = role
        self.pid = pid
        title = re.search(r"top-level window '(.*)' of ", description)
        self.title = title.group(1) if title else None
        self.rect = (x0, y0, x1 - x0, y1 - y0)


class Weston:
    SOCKET = "tesk-wayland"

    def __init__(self, session, background=(255, 0, 255), scale=1):
        """An output that fills the session's X screen, at `scale` device
        pixels (X pixels) per logical one; places and sizes weston reports
        are logical."""
        self.session = session
        self.size = session.size
        self.scale = scale
        self.runtime_dir = os.path.join(session.workdir, "wayland-runtime")
        os.makedirs(self.runtime_dir, mode=0o700, exist_ok=True)
        ini = os.path.join(session.workdir, "weston.ini")
        with open(ini, "w") as f:
            f.write(_INI.format(color="%02x%02x%02x" % background))
        server_env = dict(session.display.env, XDG_RUNTIME_DIR=self.runtime_dir)
        self.proc = session.group.start(
            "weston",
            ["weston", "--backend=x11-backend.so", "--use-pixman",
             f"--width={self.size[0] // scale}", f"--height={self.size[1] // scale}",
             f"--scale={scale}", f"--socket={self.SOCKET}", f"--config={ini}", "--debug",
             "--idle-time=0"],
            env=server_env, stderr=open(os.path.join(session.workdir, "weston.log"), "wb"))
        # What a client of this desktop gets: no X display, as on a Wayland session.
        self.env = {k: v for k, v in session.env.items() if k != "DISPLAY"}
        self.env.update(WAYLAND_DISPLAY=self.SOCKET, XDG_RUNTIME_DIR=self.runtime_dir)

        def ready():
            if self.proc.poll() is not None:
                raise RuntimeError("weston exited at start; see weston.log in "
                                   + session.workdir)
            return "background for output" in self.scene()
        wait_until(ready, 15, interval=0.05, what="weston to show its output")
        self.calibrate_pointer()

    def scene(self):
        done = subprocess.run(["weston-debug", "scene-graph"], env=self.env, capture_output=True,
                              timeout=10)
        return done.stdout.decode(errors="replace")

    def views(self, pid=None, role="xdg_toplevel"):
        out = []
        for m in _VIEW.finditer(self.scene()):
            view = View(m.group(1), int(m.group(2)), m.group(3),
                        *(int(m.group(i)) for i in range(4, 8)))
            if view.role == role and (pid is None or view.pid == pid):
                out.append(view)
        return out

    def window(self, pid, title):
        """The rectangle of the process's toplevel with that title, or None."""
        return next((v.rect for v in self.views(pid) if v.title == title), None)

    def wait_window(self, pid, title, timeout=10.0):
        return wait_until(lambda: self.window(pid, title), timeout,
                          what=f"a Wayland window '{title}' of pid {pid}")

    def wait_rect(self, pid, title, expected, timeout=5.0):
        expected = tuple(expected)
        return wait_until(lambda: self.window(pid, title) == expected and expected, timeout,
                          what=f"'{title}' at {expected} (now {self.window(pid, title)})")

    def system_drag(self, pid, start, offset, steps, until=None):
        """A drag the program hands to weston: the press, a first movement
        (the program then asks weston to move or resize the window), a wait
        until weston has grabbed the pointer (the program's cursor leaves
        the scene), the rest of the path in `steps` moves, and the release.
        Moves made before the grab would not count.

        `until` (title, rectangle) holds the button until the window is
        there, as a user lets go once the window has followed: weston moves
        a window resized by its left edge only while the grab lasts, so a
        frame the program commits after the release keeps its old left."""
        x11 = self.session.x
        (sx, sy), (dx, dy) = start, offset
        x11.move_pointer(sx, sy)
        # The program has the pointer: its cursor is on the output.
        wait_until(lambda: self.views(pid, role="wl_pointer-cursor"), 5,
                   what="the program's cursor over its window")
        x11.press(1)
        first = (sx + dx // steps, sy + dy // steps)
        x11.move_pointer(*first)
        wait_until(lambda: not self.views(pid, role="wl_pointer-cursor"), 5,
                   what="weston to take the drag")
        for i in range(2, steps + 1):
            x11.move_pointer(sx + dx * i // steps, sy + dy * i // steps)
        if until is not None:
            self.wait_rect(pid, *until)
        x11.release(1)

    def calibrate_pointer(self):
        """Both pointers into the top-left corner, through the bottom-right
        one (weston takes the X moves in order, each as a relative motion)."""
        w, h = self.size
        for x, y in ((0, 0), (w - 1, h - 1), (0, 0)):
            self.session.x.xdotool("mousemove", "--sync", x, y)
