"""What the Linux end-to-end tests share: where the program is, starting
tesk-skin and waiting for its start-up frame, the headless host's composite
as the reference picture of the window, and reading skin bitmaps. The
window's layout and the comparison come from common/.

Environment (set by CTest): TESK_DIST_DIR, the program folder; and
TESK_COMPOSITE_HELPER, the headless_composite program. TESK_E2E_ARTIFACTS
names a folder for the screenshots of failed comparisons.
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness import RgbImage, wait_until  # noqa: E402
from common.tesk_test_case import (  # noqa: E402
    TeskWindowTestCase, copy_program_folder, run_suite)
from common.tesk_window_model import (  # noqa: E402,F401 (the tests read them from here)
    BOTTOM_HEIGHT, BUTTON_TOP, CAPTION, EDGE_WIDTH, LIGHT_BLUE, MIN_SIZE, PRODUCT, ROOT,
    START_SIZE, STRIP_WIDTH, TITLE_HEIGHT, composite_reference)

DIST = os.environ.get("TESK_DIST_DIR", "")
HELPER = os.environ.get("TESK_COMPOSITE_HELPER", "")
ARTIFACTS = os.environ.get("TESK_E2E_ARTIFACTS", os.path.join(tempfile.gettempdir(), "tesk-e2e"))
PROGRAM = os.path.join(DIST, "tesk-skin")


def require_program():
    missing = [p for p in (PROGRAM, HELPER) if not p or not os.path.exists(p)]
    if missing:
        # A failure, not a skip: a suite that ran nothing must not pass.
        raise RuntimeError(f"not built: {missing} (build the release preset first)")


def reference(session, folder=None, size=None, maximize=False, extra=()):
    return composite_reference(HELPER, folder or DIST, session, session.workdir, size, maximize,
                               extra)


class TeskTestCase(TeskWindowTestCase):
    """Each test starts its own tesk-skin."""

    artifacts = ARTIFACTS

    @classmethod
    def setUpClass(cls):
        require_program()
        super().setUpClass()

    # --- Starting the program.
    def launch(self, program=PROGRAM, cwd=None):
        app = self.session.launch([program], cwd=cwd)
        self.apps.append(app)
        return app

    def start(self, program=PROGRAM, cwd=None):
        """Starts tesk-skin and waits until its window shows the start-up frame.
        Returns (app, window id, reference)."""
        app = self.launch(program, cwd)
        window = self.main_window(app)
        ref = reference(self.session)
        self.wait_frame(window, ref, what="the start-up frame")
        return app, window, ref

    # --- Looking at the window.
    def wait_pixels(self, window, checks, timeout=5.0, what="pixels"):
        """Waits until every (x, y) -> colour of `checks` (window pixels) holds."""
        def holds():
            image = self.window_image(window)
            wrong = [(x, y, image.pixel(x, y), c) for (x, y), c in checks.items()
                     if image.pixel(x, y) != c]
            return not wrong or None
        wait_until(holds, timeout, interval=0.05, what=what)

    def assert_passive(self, window, info, covering):
        """The passive look, on the pixels no window in `covering` hides."""
        covers = [self.x.info(w).rect for w in covering]

        def seen(x, y):
            sx, sy = info.x + x, info.y + y
            return not any(cx <= sx < cx + cw and cy <= sy < cy + ch for cx, cy, cw, ch in covers)
        h, w = info.height, info.width
        edges = {(x, h // 2): LIGHT_BLUE for x in (0, 1, w - 2, w - 1) if seen(x, h // 2)}
        self.assertEqual(len(edges), 4, "the side edges are hidden")
        self.wait_pixels(window, edges, what="light-blue side edges")
        image = self.window_image(window)
        # The passive tiles: one of the title bar's middle tiles (clear of the
        # icon) and the bottom bar's first.
        top, bottom = self.bitmap("top_p.bmp"), self.bitmap("bot_p.bmp")
        checked = 0
        for j in range(24):
            for i in range(6):
                if seen(30 + i, j):
                    checked += 1
                    self.assertEqual(image.pixel(30 + i, j), top.pixel(i, j),
                                     f"title bar {30 + i},{j}")
        for j in range(7):
            for i in range(7):
                if seen(7 + i, h - 7 + j):
                    checked += 1
                    self.assertEqual(image.pixel(7 + i, h - 7 + j), bottom.pixel(i, j),
                                     f"bottom bar {7 + i},{h - 7 + j}")
        self.assertGreater(checked, 40, "the frame pieces are hidden")

    # --- Reading the skin.
    def bitmap(self, name, folder=None):
        out = os.path.join(self.session.workdir, f"bmp-{time.monotonic_ns()}.ppm")
        subprocess.run([HELPER, "--decode", os.path.join(folder or DIST, "skin", name), out],
                       check=True, capture_output=True, timeout=30)
        return RgbImage.load_ppm(out)

    def wait_exit(self, app, timeout=10.0):
        return app.wait_exit(timeout)


def copy_program(into):
    """A private copy of the program folder, to change its skin."""
    return copy_program_folder(DIST, into)


def main():
    run_suite()
