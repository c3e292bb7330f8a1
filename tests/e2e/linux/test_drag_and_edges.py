"""Moving the window by its title bar and caption, and resizing it by its
edges, down to the minimum size and through the edges' move thresholds.

The edges' expected geometry comes from the rule the window follows, worked
in twips (15 per pixel here) for the same pointer path: each movement brings
the edge area's near side to the pointer; the right edge also moves the
window while width + offset < 4800 twips, the bottom edge while
height + offset < 3000; the window never gets below 4300 x 3000 twips.
"""
import os
import time

import tesk_e2e as t
from common.big_tiles import LARGEST_PICTURE, write_frame_tiles
from common.tesk_window_model import EdgeModel
from harness import wait_until


def press_point(edge, info):
    if edge == "left":
        return info.x + 1, info.y + info.height // 2
    if edge == "right":
        return info.x + info.width - 1, info.y + info.height // 2
    return info.x + info.width // 2, info.y + info.height - 3


class Dragging(t.TeskTestCase):
    def test_title_bar_and_caption_drag_move_the_window(self):
        for grip in ["title bar", "caption"]:
            with self.subTest(grip=grip):
                app, window, ref = self.start()
                x, y, w, h = self.x.info(window).rect
                if grip == "title bar":
                    gx, gy = 60, 12
                else:
                    lx, ly, lw, lh = ref.labels[-1]
                    gx, gy = lx + lw // 2, ly + lh // 2
                start = (x + gx, y + gy)
                steps = [(10 * i, 5 * i) for i in range(1, 11)] + [(100 - 7 * i, 50 + 3 * i)
                                                                     for i in range(1, 6)]
                self.x.move_pointer(*start)
                self.x.press(1)
                for dx, dy in steps:
                    self.x.move_pointer(start[0] + dx, start[1] + dy)
                    self.x.wait_geometry(window, (x + dx, y + dy, w, h))
                self.x.release(1)
                # Released: moving on leaves the window where it is.
                self.x.move_pointer(start[0] + 200, start[1] + 100)
                self.x.move_pointer(start[0] + 210, start[1] + 100)
                self.assertEqual(self.x.info(window).rect, (x + 65, y + 65, w, h))
                app.stop()

    def test_edges_follow_the_rule_through_thresholds_and_minimum(self):
        cases = [
            # edge, pointer step (dx, dy), number of steps, ends at the minimum
            ("right", (10, 0), 6, False),
            ("right", (-20, 0), 14, True),   # through the 4800-twip threshold
            ("left", (-10, 0), 6, False),
            ("left", (20, 0), 12, True),     # then the window slides right
            ("bottom", (0, 10), 6, False),
            ("bottom", (0, -10), 9, True),   # then the window moves up
        ]
        for edge, (dx, dy), steps, reaches_minimum in cases:
            with self.subTest(edge=edge, step=(dx, dy)):
                app, window, _ = self.start()
                info = self.x.info(window)
                model = EdgeModel(info.rect)
                sx, sy = press_point(edge, info)
                self.x.move_pointer(sx, sy)
                self.x.press(1)
                self.follow_edge(window, model, edge, (sx, sy), (dx, dy), steps)
                self.x.release(1)
                final = self.x.info(window)
                self.assertGreaterEqual(final.width, t.MIN_SIZE[0])
                self.assertGreaterEqual(final.height, t.MIN_SIZE[1])
                if reaches_minimum:
                    size = final.height if edge == "bottom" else final.width
                    self.assertEqual(size, t.MIN_SIZE[1] if edge == "bottom" else t.MIN_SIZE[0])
                app.stop()

    def test_fast_pointer_moves_are_each_applied(self):
        # Between the minimum width and the right edge's move threshold every
        # movement moves the window as well as resizing it, so the result
        # depends on how many movements arrive: merged ones give another one.
        app, window, _ = self.start()
        info = self.x.info(window)
        model = EdgeModel(info.rect)
        sx, sy = press_point("right", info)
        self.x.move_pointer(sx, sy)
        self.x.press(1)
        sx, sy = self.follow_edge(window, model, "right", (sx, sy), (-10, 0), 13)
        burst = []
        for _ in range(40):
            sx -= 1
            burst += ["mousemove", sx, sy]
            model.move("right", sx, sy)
        self.x.xdotool(*burst)  # one command: as fast as the server takes them
        self.x.wait_geometry(window, model.rect())
        self.x.release(1)

    def test_the_largest_frame_tiles_keep_up_with_a_drag(self):
        # Every frame tile as large as the program accepts (65,536 pixels in
        # a file of 1 MiB),
        # read and decoded again at every step: a 40-step drag at 10 ms a step
        # settles at the size its moves give, showing the headless composite.
        # Tiles of 2896 x 2896 (inside the bound before it) took 17.8 s here;
        # the bound itself is make bench's (bench/tile_drag_bench.py), the
        # timeout only a safety net.
        folder = t.copy_program(os.path.join(self.session.workdir, "largest-tiles"))
        write_frame_tiles(os.path.join(folder, "skin"), *LARGEST_PICTURE)
        app = self.launch(os.path.join(folder, "tesk-skin"))
        window = self.main_window(app)
        info = self.x.info(window)
        sx, sy = press_point("right", info)
        self.x.move_pointer(sx, sy)
        self.x.press(1)
        start = time.monotonic()
        for i in range(1, 41):
            self.x.move_pointer(sx + 5 * i, sy)
            time.sleep(max(0.0, start + i * 0.010 - time.monotonic()))
        self.x.release(1)
        # The drag leaves the pointer on the edge's left column.
        width = sx + 200 - info.x + 2
        wait_until(lambda: self.x.info(window).width == width, 10, what="the drag to settle")
        print(f"settled {time.monotonic() - start:.2f} s after the first move")
        ref = t.reference(self.session, folder=folder, size=(width, info.height))
        ref.geometry = self.x.info(window).rect
        self.wait_frame(window, ref, what="the frame of the largest tiles")
        self.assertTrue(app.running())

    def test_resized_frame_matches_the_headless_composite(self):
        app, window, _ = self.start()
        info = self.x.info(window)
        sx, sy = press_point("right", info)
        self.x.drag((sx, sy), (sx + 75, sy), steps=3)
        sx, sy = press_point("bottom", self.x.info(window))
        self.x.drag((sx, sy), (sx, sy + 40), steps=2)
        size = wait_until(lambda: (lambda i: (i.width, i.height) if i.height > info.height
                                   and i.width > info.width else None)(self.x.info(window)),
                          5, what="the resize")
        ref = t.reference(self.session, size=size)
        # The headless window keeps the centred start; compare the pictures only.
        ref.geometry = self.x.info(window).rect
        self.wait_frame(window, ref, what="the resized frame")

    def test_frame_matches_the_headless_composite_after_growing_and_shrinking(self):
        # The window keeps its pixels across sizes and repaints only what
        # changed: after a drag out and back in, every pixel must still be right.
        app, window, _ = self.start()
        info = self.x.info(window)
        sx, sy = press_point("right", info)
        self.x.drag((sx, sy), (sx + 120, sy), steps=6)
        self.x.drag((sx + 120, sy), (sx + 35, sy), steps=5)
        sx, sy = press_point("bottom", self.x.info(window))
        self.x.drag((sx, sy), (sx, sy + 60), steps=3)
        self.x.drag((sx, sy + 60), (sx, sy + 25), steps=3)
        # Each step brings the edge's inner side to the pointer (the right edge
        # is 2 px wide, the bottom bar 7 px high).
        want = (info.width + 36, info.height + 29)
        size = wait_until(lambda: (lambda i: (i.width, i.height) if (i.width, i.height) == want
                                   else None)(self.x.info(window)), 5, what="the resize")
        ref = t.reference(self.session, size=size)
        ref.geometry = self.x.info(window).rect
        self.wait_frame(window, ref, what="the frame after growing and shrinking")

    def test_frame_matches_after_growing_far_and_being_shown_again(self):
        # The window's pixels are kept for it in a store larger than the
        # window, made anew (larger) only when the window outgrows it; what the
        # X server loses (the window minimized and shown again) is sent from
        # it. Growing to more than twice the start area remakes it on the way.
        app, window, _ = self.start()
        info = self.x.info(window)
        sx, sy = press_point("right", info)
        self.x.drag((sx, sy), (sx + 400, sy), steps=8)
        self.x.drag((sx + 400, sy), (sx + 330, sy), steps=4)
        sx, sy = press_point("bottom", self.x.info(window))
        self.x.drag((sx, sy), (sx, sy + 260), steps=4)
        self.x.drag((sx, sy + 260), (sx, sy + 200), steps=2)
        want = (info.width + 331, info.height + 204)
        size = wait_until(lambda: (lambda i: (i.width, i.height) if (i.width, i.height) == want
                                   else None)(self.x.info(window)), 5, what="the resize")
        ref = t.reference(self.session, size=size)
        ref.geometry = self.x.info(window).rect
        self.wait_frame(window, ref, what="the frame after growing far")
        self.minimize_from_outside(window)
        self.restore_from_outside(window)
        self.wait_frame(window, ref, what="the frame shown again")


if __name__ == "__main__":
    t.main()
