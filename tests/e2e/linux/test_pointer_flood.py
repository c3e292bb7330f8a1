"""Floods of pointer movements through the real tesk-skin: 5000 XTest
movements, sent as fast as the X server takes them, during an edge drag and
during a title-bar drag. Every one is handled in order: the window ends
exactly where the rule, worked for every movement, puts it (see
test_drag_and_edges.py); and memory stays flat: the peak resident size after
the flood is within a few MB of the peak before it (the window's largest
size during the flood was reached before, so nothing needs to grow)."""
import re

import tesk_e2e as t
from common.pointer_walk import walk
from common.tesk_window_model import EdgeModel

MOVES = 5000
CHUNK = 500  # movements per xdotool command; the commands follow at once
# The movements waiting in the program's event queue while it catches up (about
# 2.7 MB of them at the worst seen) are the only growth allowed.
PEAK_GROWTH_KB = 6144


def peak_rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        return int(re.search(r"VmHWM:\s+(\d+) kB", f.read()).group(1))


class PointerFlood(t.TeskTestCase):
    def tearDown(self):
        self.x.release(1)  # a failed test must not leave the button held
        super().tearDown()
        # The next test's window opens where this one's drag ended: once, on
        # a loaded two-core run, it opened already resized to where the edge
        # flood had left the pointer (458 px, the flood's last width), as a
        # window does that the pointer crosses with the button held. Nothing
        # of one test's pointer may be under the next test's window.
        self.x.move_pointer(0, 0)

    def flood(self, points):
        """Sends the movements, as fast as the X server takes them."""
        for i in range(0, len(points), CHUNK):
            args = []
            for x, y in points[i:i + CHUNK]:
                args += ["mousemove", x, y]
            self.x.xdotool(*args)

    def test_edge_drag_flood(self):
        app, window, _ = self.start()
        info = self.x.info(window)
        model = EdgeModel(info.rect)
        sx, sy = info.x + info.width - 1, info.y + info.height // 2
        self.x.move_pointer(sx, sy)
        self.x.press(1)
        points = walk(11, (sx, sy), 40, MOVES, steps=((1, 0), (-1, 0)))
        # Warm up: the widest and the narrowest the flood makes the window.
        for x in (sx + 40, sx - 40, sx):
            self.x.move_pointer(x, sy)
            model.move("right", x, sy)
            self.x.wait_geometry(window, model.rect())
        before = peak_rss_kb(app.pid)
        self.flood(points)
        for x, y in points:
            model.move("right", x, y)
        self.x.wait_geometry(window, model.rect(), timeout=60)
        self.x.release(1)
        after = peak_rss_kb(app.pid)
        print(f"edge flood: {MOVES} movements, final {model.rect()}, "
              f"peak RSS {before} kB -> {after} kB")
        self.assertLessEqual(after - before, PEAK_GROWTH_KB)

    def test_title_drag_flood(self):
        app, window, _ = self.start()
        x, y, w, h = self.x.info(window).rect
        start = (x + 60, y + 12)
        points = walk(12, start, 60, MOVES)
        self.x.move_pointer(*start)
        self.x.press(1)
        # Warm up over the flood's whole range.
        for corner in ((60, 60), (-60, -60), (0, 0)):
            self.x.move_pointer(start[0] + corner[0], start[1] + corner[1])
            self.x.wait_geometry(window, (x + corner[0], y + corner[1], w, h))
        before = peak_rss_kb(app.pid)
        self.flood(points)
        ex, ey = points[-1]
        self.x.wait_geometry(window, (x + ex - start[0], y + ey - start[1], w, h), timeout=60)
        self.x.release(1)
        after = peak_rss_kb(app.pid)
        print(f"title flood: {MOVES} movements, peak RSS {before} kB -> {after} kB")
        self.assertLessEqual(after - before, PEAK_GROWTH_KB)


if __name__ == "__main__":
    t.main()
