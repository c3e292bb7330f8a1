"""The test case both suites build on: one private session per test class,
the programs each test starts (stopped after it), finding the main window,
holding it against a reference picture, and its state changes made from
outside the program (the window manager standing in for the task bar)."""
import os
import shutil
import sys
import unittest

from harness import Session, wait_until
from common.tesk_window_model import CAPTION, frame_mismatch


def run_suite():
    """unittest's main, except that a run that tested nothing fails: every
    test skipped (say, for a missing build) must not read as a pass."""
    result = unittest.main(verbosity=2, exit=False).result
    tested = result.testsRun - len(result.skipped)
    if tested == 0:
        print("FAILED: no test ran", file=sys.stderr)
    sys.exit(0 if result.wasSuccessful() and tested > 0 else 1)


def copy_program_folder(dist, into):
    """A private copy of the program folder `dist`, to change its skin."""
    folder = os.path.join(into, "program")
    shutil.copytree(dist, folder, symlinks=False)
    return folder


class TeskWindowTestCase(unittest.TestCase):
    """One private display (with openbox, and sound when `audio`) per class.
    A suite sets `artifacts` (where screenshots of failures go) and
    `first_window_timeout`, and starts its programs through launch()."""

    audio = False
    screen = (1280, 1024)  # the display's size
    session = None
    artifacts = None
    first_window_timeout = 10.0

    @classmethod
    def setUpClass(cls):
        cls.session = Session(size=cls.screen, audio=cls.audio).__enter__()
        cls.x = cls.session.x

    @classmethod
    def tearDownClass(cls):
        if cls.session is not None:
            cls.session.close()

    def setUp(self):
        self.apps = []

    def tearDown(self):
        for app in self.apps:
            app.stop()

    def save_artifact(self, image, name):
        os.makedirs(self.artifacts, exist_ok=True)
        path = os.path.join(self.artifacts, name + ".png")
        image.save_png(path)
        return path

    # --- Finding the window.
    def main_window(self, app, timeout=None):
        return self.x.wait_window(app.pid, "^" + CAPTION.replace(".", r"\.") + "$",
                                  timeout or self.first_window_timeout)

    # --- Looking at the window.
    def window_image(self, window):
        return self.x.window_pixels(self.x.info(window).rect)

    def frame_mismatch(self, window, ref, region=None):
        """None when the window stands where the reference says and shows it
        (see tesk_window_model.frame_mismatch), else what differs."""
        info = self.x.info(window)
        if not info.viewable:
            return "window not viewable"
        if info.rect != ref.geometry:
            return f"geometry {info.rect}, reference {ref.geometry}"
        return frame_mismatch(self.x.window_pixels(info.rect), ref, region)

    def wait_frame(self, window, ref, region=None, timeout=10.0, what="the expected frame"):
        last = []

        def matches():
            last[:] = [self.frame_mismatch(window, ref, region)]
            return last[0] is None
        try:
            wait_until(matches, timeout, interval=0.05, what=what)
        except AssertionError:
            name = self.id().rsplit(".", 1)[-1]
            path = self.save_artifact(self.x.screenshot(), name)
            self.save_artifact(ref.image, name + "-reference")
            raise AssertionError(f"{what}: {last[0]} (screenshot {path})") from None

    # --- Resizing by the edges.
    def follow_edge(self, window, model, edge, point, step, steps):
        """With the mouse button held on `edge`, moves the pointer `steps`
        times by `step` from the screen point `point`, and after each movement
        waits for the geometry the EdgeModel `model` works out for it. Returns
        where the pointer ends."""
        sx, sy = point
        for _ in range(steps):
            sx, sy = sx + step[0], sy + step[1]
            self.x.move_pointer(sx, sy)
            model.move(edge, sx, sy)
            self.x.wait_geometry(window, model.rect())
        return sx, sy

    # --- Minimized and restored from outside the program.
    def wait_iconic(self, window, iconic):
        wait_until(lambda: self.x.wm_state_iconic(window) == iconic, 10,
                   what="the window to be " + ("minimized" if iconic else "restored"))

    def minimize_from_outside(self, window):
        self.x.minimize(window)
        self.wait_iconic(window, True)

    def restore_from_outside(self, window):
        self.x.activate(window)
        self.wait_iconic(window, False)
