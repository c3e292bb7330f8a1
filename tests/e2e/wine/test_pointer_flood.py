"""Floods of pointer movements through Tesk-Skin.exe under Wine: thousands of
XTest movements as fast as the X server takes them, over a pressed title bar
and a pressed right edge. The program (program_probe.exe, which writes down
every pointer event the runtime receives) ends exactly where the movements it
received put it, worked through the title drag and the edge rule one by one;
the last movement sent is among them. Wine merges movements that queue up
while the program is busy (see the README): those are never received, and
only received ones count."""
import os
import shutil

from wine_e2e import WineTestCase, copy_program, main, wine_env
from common.pointer_walk import walk
from common.tesk_window_model import EdgeModel

MOVES = 2000
CHUNK = 500  # movements per xdotool command; the commands follow at once
SETTLE_TIMEOUT = 60  # a safety net, not a measure: make bench has the figures


class PointerFlood(WineTestCase):
    def setUp(self):
        super().setUp()
        probe = os.environ.get("TESK_PROGRAM_PROBE", "")
        if not os.path.isfile(probe):
            raise RuntimeError(f"not built: {probe!r} (build the windows preset)")
        self.folder = copy_program(os.path.join(self.session.workdir, f"flood-{self.id()}"))
        self.probe = os.path.join(self.folder, os.path.basename(probe))
        shutil.copy(probe, self.probe)

    def tearDown(self):
        self.x.release(1)  # a failed test must not leave the button held
        super().tearDown()

    def started_with_log(self):
        log = os.path.join(self.session.workdir, f"input-{len(self.apps)}.log")
        app = self.session.launch(["wine", self.probe, "--log-input", log], env=wine_env())
        self.apps.append(app)
        window = self.main_window(app)
        self.wait_painted(window)
        return app, window, log

    def flood(self, points):
        for i in range(0, len(points), CHUNK):
            args = []
            for x, y in points[i:i + CHUNK]:
                args += ["mousemove", x, y]
            self.x.xdotool(*args)

    def received(self, log):
        """The movements the runtime received after the last press, once the
        release is written down (the log is written out at each release)."""
        def released():
            with open(log) as f:
                lines = f.read().splitlines()
            return lines if lines and lines[-1].startswith("release") else None
        lines = self.session.wait(released, 20, what="the release in the input log")
        press = max(i for i, line in enumerate(lines) if line.startswith("press"))
        return [tuple(int(v) for v in line.split()[1:3]) for line in lines[press:]
                if line.startswith("move")]

    def test_title_drag_flood(self):
        app, window, log = self.started_with_log()
        x, y, w, h = self.x.info(window).rect
        start = (x + 60, y + 12)
        points = walk(12, start, 60, MOVES)
        self.x.move_pointer(*start)
        self.x.press(1)
        self.flood(points)
        # The drag follows the last movement: it is the last one sent.
        ex, ey = points[-1]
        self.x.wait_geometry(window, (x + ex - start[0], y + ey - start[1], w, h),
                             timeout=SETTLE_TIMEOUT)
        self.x.release(1)
        moves = self.received(log)
        self.assertEqual(moves[-1], points[-1], "the last movement sent never reached the program")
        print(f"title flood: {len(moves)} of {MOVES} movements received")

    def test_edge_drag_flood(self):
        app, window, log = self.started_with_log()
        info = self.x.info(window)
        sx, sy = info.x + info.width - 1, info.y + info.height // 2
        # Narrowing below 4800 twips moves the window at every step too: there
        # the end tells whether each received movement was handled.
        points = walk(11, (sx - 150, sy), 60, MOVES, ((1, 0), (-1, 0), (-1, 0)))
        self.x.move_pointer(sx, sy)
        self.x.press(1)
        self.flood(points)
        # Settled when the window no longer changes; then it must be where the
        # received movements put it.
        last = []

        def still():
            rect = self.x.info(window).rect
            was = last[:]
            last[:] = [rect]
            return was == [rect] or None
        self.session.wait(lambda: self.x.pointer() == points[-1], 10, what="the flood's end")
        self.session.wait(still, SETTLE_TIMEOUT, what="the window to settle")
        self.x.release(1)
        moves = self.received(log)
        self.assertEqual(moves[-1], points[-1], "the last movement sent never reached the program")
        model = EdgeModel(info.rect)
        for mx, my in moves:
            model.move("right", mx, my)
        self.x.wait_geometry(window, model.rect())
        print(f"edge flood: {len(moves)} of {MOVES} movements received, ends at {model.rect()}")


if __name__ == "__main__":
    main()
