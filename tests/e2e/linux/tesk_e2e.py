"""What the Linux end-to-end tests share: where the program is, one private
session per test class, starting tesk-skin and finding its window, and the
headless host's composite as the reference picture of the window.

Environment (set by CTest): TESK_DIST_DIR, the program folder; and
TESK_COMPOSITE_HELPER, the headless_composite program. TESK_E2E_ARTIFACTS
names a folder for the screenshots of failed comparisons.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness import RgbImage, Session, wait_until  # noqa: E402

DIST = os.environ.get("TESK_DIST_DIR", "")
HELPER = os.environ.get("TESK_COMPOSITE_HELPER", "")
ARTIFACTS = os.environ.get("TESK_E2E_ARTIFACTS", os.path.join(tempfile.gettempdir(), "tesk-e2e"))
PROGRAM = os.path.join(DIST, "tesk-skin")
CAPTION = "Tesk Skin v1.0"
PRODUCT = "Ombrix Tesk Skin"
ROOT = (255, 0, 255)  # the root colour the sessions set: what a shaped-off pixel shows

# The window's layout at 96 dpi, in window pixels.
TITLE_HEIGHT = 25
BOTTOM_HEIGHT = 7
EDGE_WIDTH = 2
STRIP_WIDTH = 15
BUTTON_TOP = 4
START_SIZE = (465, 256)
MIN_SIZE = (287, 200)  # 4300 x 3000 twips, rounded to whole pixels
LIGHT_BLUE = (0x80, 0x80, 0xFF)
EDGE_GREY = (0xC0, 0xC0, 0xC0)


def require_program():
    missing = [p for p in (PROGRAM, HELPER) if not p or not os.path.exists(p)]
    if missing:
        # A failure, not a skip: a suite that ran nothing must not pass.
        raise RuntimeError(f"not built: {missing} (build the release preset first)")


class Reference:
    """The headless composite of the program's window, with the places the
    comparison must leave out (the caption text) and the shape."""

    def __init__(self, image, info):
        self.image = image
        self.geometry = tuple(info["geometry"])
        self.labels = [tuple(r) for r in info["labels"]]
        self.shape = [tuple(r) for r in info["shape"]]

    def in_shape(self, x, y):
        return any(rx <= x < rx + rw and ry <= y < ry + rh for rx, ry, rw, rh in self.shape)


def reference(session, folder=None, size=None, maximize=False):
    out = os.path.join(session.workdir, f"reference-{time.monotonic_ns()}.ppm")
    argv = [HELPER, folder or DIST, out, "--screen", f"{session.size[0]}x{session.size[1]}",
            "--work-area", ",".join(str(v) for v in session.display.work_area())]
    if size:
        argv += ["--size", f"{size[0]}x{size[1]}"]
    if maximize:
        argv.append("--maximize")
    done = subprocess.run(argv, capture_output=True, text=True, timeout=30)
    if done.returncode != 0:
        raise AssertionError(f"headless_composite failed: {done.stderr}")
    return Reference(RgbImage.load_ppm(out), json.loads(done.stdout))


def save_artifact(image, name):
    os.makedirs(ARTIFACTS, exist_ok=True)
    path = os.path.join(ARTIFACTS, name + ".png")
    image.save_png(path)
    return path


class TeskTestCase(unittest.TestCase):
    """One private display (with openbox, and sound when `audio`) per class;
    each test starts its own tesk-skin."""

    audio = False
    session = None

    @classmethod
    def setUpClass(cls):
        require_program()
        cls.session = Session(audio=cls.audio).__enter__()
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

    def main_window(self, app, timeout=10.0):
        return self.x.wait_window(app.pid, "^" + CAPTION.replace(".", r"\.") + "$", timeout)

    # --- Looking at the window.
    def frame_mismatch(self, window, ref, region=None, exclude_labels=True):
        """None when the window shows the reference (inside its shape, the
        caption text left out), else a description of the difference."""
        info = self.x.info(window)
        if not info.viewable:
            return "window not viewable"
        if info.rect != ref.geometry:
            return f"geometry {info.rect}, reference {ref.geometry}"
        shot = self.x.window_pixels(info.rect)
        exclude = list(ref.labels) if exclude_labels else []
        found, count = shot.differences(ref.image, region=region, exclude=exclude)
        found = [d for d in found if ref.in_shape(d[0], d[1])]
        if found:
            return f"{count} pixels differ, e.g. {found[:4]}"
        return None

    def wait_frame(self, window, ref, region=None, timeout=10.0, what="the expected frame"):
        last = []

        def matches():
            last[:] = [self.frame_mismatch(window, ref, region)]
            return last[0] is None
        try:
            wait_until(matches, timeout, interval=0.05, what=what)
        except AssertionError:
            info = self.x.info(window)
            shot = self.x.screenshot()
            path = save_artifact(shot, self.id().rsplit(".", 1)[-1])
            save_artifact(ref.image, self.id().rsplit(".", 1)[-1] + "-reference")
            raise AssertionError(f"{what}: {last[0]} (window at {info.rect}; screenshot {path})")

    def window_image(self, window):
        return self.x.window_pixels(self.x.info(window).rect)

    def wait_pixels(self, window, checks, timeout=5.0, what="pixels"):
        """Waits until every (x, y) -> colour of `checks` (window pixels) holds."""
        def holds():
            image = self.window_image(window)
            wrong = [(x, y, image.pixel(x, y), c) for (x, y), c in checks.items()
                     if image.pixel(x, y) != c]
            return not wrong or None
        wait_until(holds, timeout, interval=0.05, what=what)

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
    folder = os.path.join(into, "program")
    shutil.copytree(DIST, folder, symlinks=False)
    return folder


def main():
    unittest.main(verbosity=2)
