"""Start-up: where the window appears, what it shows, its shape, and that the
program finds its skin beside its executable wherever it is started from."""
import os
import sys
import time

import tesk_e2e as t
from harness import wait_until
from common.tesk_window_model import differences_in_shape


class StartUp(t.TeskTestCase):
    def test_window_is_centred_frameless_and_named(self):
        started = time.monotonic()
        app, window, ref = self.start()
        print(f"first frame {1000 * (time.monotonic() - started):.0f} ms after launch "
              f"(screenshot polling included)", file=sys.stderr)
        info = self.x.info(window)
        screen_w, screen_h = self.session.size
        w, h = t.START_SIZE
        self.assertEqual(info.rect, ((screen_w - w) // 2, (screen_h - h) // 2, w, h))
        self.assertEqual(self.x.title(window), t.CAPTION)
        # The icon follows the first frame: every size the program has.
        sizes = wait_until(lambda: self.x.icon_sizes(window), 5, what="the window icon")
        self.assertEqual(sorted(sizes), [(n, n) for n in (16, 24, 32, 48, 64, 128, 256)])
        self.assertNotIn("_NET_WM_STATE_SKIP_TASKBAR", self.x.net_wm_state(window))
        self.assertTrue(app.running())

    def test_frame_pieces_and_buttons_match_the_headless_composite(self):
        _, window, ref = self.start()
        w, h = t.START_SIZE
        image = self.window_image(window)
        regions = {
            "title bar": (0, 0, w, t.TITLE_HEIGHT),
            "bottom bar": (0, h - t.BOTTOM_HEIGHT, w, t.BOTTOM_HEIGHT),
            "strip": (w - t.EDGE_WIDTH - t.STRIP_WIDTH, t.TITLE_HEIGHT, t.STRIP_WIDTH,
                      h - t.TITLE_HEIGHT - t.BOTTOM_HEIGHT),
            "buttons": (w - 4 - 3 * 15 - 6, t.BUTTON_TOP, 3 * 15 + 6, 17),
            "middle": (t.EDGE_WIDTH, t.TITLE_HEIGHT, 100, 100),
        }
        for name, region in regions.items():
            with self.subTest(region=name):
                found = differences_in_shape(image, ref, region)
                self.assertEqual(found[:4], [], f"{len(found)} pixels of the {name} differ")

    def test_caption_is_drawn_with_its_shadow(self):
        _, window, ref = self.start()
        image = self.window_image(window)
        self.assertEqual(len(ref.labels), 2, "the caption and its shadow")
        text_colours = set()
        for region in ref.labels:
            text_colours |= image.colors(region)
        background = ref.image.colors(ref.labels[0]) | ref.image.colors(ref.labels[1])
        drawn = text_colours - background
        dark = [c for c in drawn if max(c) < 0x50]
        self.assertTrue(dark, "no dark caption text in the caption's rectangle")
        self.assertIn((0x80, 0x80, 0x80), text_colours, "no grey shadow pixel")

    def test_shape_is_the_rounded_rectangle(self):
        _, window, ref = self.start()
        info = self.x.info(window)
        shot = self.x.screenshot()
        w, h = info.width, info.height
        corners = [(0, 0), (w - 6, 0), (0, h - 6), (w - 6, h - 6)]
        cut = 0
        for cx, cy in corners:
            for y in range(cy, cy + 6):
                for x in range(cx, cx + 6):
                    seen = shot.pixel(info.x + x, info.y + y)
                    if ref.in_shape(x, y):
                        self.assertEqual(seen, ref.image.pixel(x, y), f"inside at {x},{y}")
                    else:
                        cut += 1
                        self.assertEqual(seen, t.ROOT, f"outside the shape at {x},{y}")
        self.assertGreater(cut, 0, "the corners are not rounded")
        for x, y in [(-1, h // 2), (w, h // 2), (w // 2, -1), (w // 2, h)]:
            self.assertEqual(shot.pixel(info.x + x, info.y + y), t.ROOT)

    def test_skin_is_read_beside_the_executable_through_a_link(self):
        links = os.path.join(self.session.workdir, "links")
        os.makedirs(links, exist_ok=True)
        link = os.path.join(links, "tesk-skin")
        if not os.path.lexists(link):
            os.symlink(t.PROGRAM, link)
        # Started through the link from a folder without a skin: it must
        # still find skin/ beside the real executable.
        _, window, ref = self.start(program=link, cwd="/")
        self.assertIsNone(self.frame_mismatch(window, ref))


if __name__ == "__main__":
    t.main()
