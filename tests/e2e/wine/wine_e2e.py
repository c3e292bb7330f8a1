"""What the Wine end-to-end tests share: the Wine prefix of the run, starting
Tesk-Skin.exe under Wine on a private display, finding its windows, the
reference picture of the window, and reading skin bitmaps.

Environment (set by CTest):
  TESK_WINDOWS_DIST_DIR  the Windows program folder (Tesk-Skin.exe, skin, wav)
  TESK_WINEPREFIX        the run's Wine prefix, made fresh by wine_prefix.py
  TESK_COMPOSITE_HELPER  the Linux build's headless_composite (the reference
                         pictures); the comparisons that need it are skipped
                         without it
  TESK_E2E_ARTIFACTS     where screenshots of failures go
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness import RgbImage, Session, wait_until  # noqa: E402

DIST = os.environ.get("TESK_WINDOWS_DIST_DIR", "")
PREFIX = os.environ.get("TESK_WINEPREFIX", "")
HELPER = os.environ.get("TESK_COMPOSITE_HELPER", "")
ARTIFACTS = os.environ.get("TESK_E2E_ARTIFACTS",
                           os.path.join(tempfile.gettempdir(), "tesk-e2e-wine"))
EXE = os.path.join(DIST, "Tesk-Skin.exe")
CAPTION = "Tesk Skin v1.0"
PRODUCT = "Ombrix Tesk Skin"
ROOT = (255, 0, 255)  # the root colour of the sessions: what a shaped-off pixel shows

# The window's layout at 96 dpi, in window pixels.
START_SIZE = (465, 256)
MIN_SIZE = (287, 200)  # 4300 x 3000 twips
TITLE_HEIGHT = 25
BOTTOM_HEIGHT = 7
EDGE_WIDTH = 2
BUTTON_TOP = 4
ICON_PLACE = (8, 3)
LIGHT_BLUE = (0x80, 0x80, 0xFF)
EDGE_GREY = (0xC0, 0xC0, 0xC0)

# The first start of a program in a prefix also starts its wineserver and
# desktop process: allow for it.
FIRST_WINDOW_TIMEOUT = 40.0


def wine_env(prefix=None):
    """What every Wine process of the tests runs with: the run's prefix,
    no debug output, no Mono or Gecko installers, and a short PulseAudio
    latency (at the default one Wine drops short sounds)."""
    return {"WINEPREFIX": prefix or PREFIX, "WINEDEBUG": "-all",
            "WINEDLLOVERRIDES": "mscoree,mshtml=", "PULSE_LATENCY_MSEC": "30"}


def stop_wineserver(prefix=None, env=None):
    """Ends every Wine process of the prefix (through its own wineserver)."""
    full = dict(env or os.environ)
    full.update(wine_env(prefix))
    subprocess.run(["wineserver", "-k"], env=full, capture_output=True, timeout=30)
    subprocess.run(["wineserver", "-w"], env=full, capture_output=True, timeout=30)


def require_program():
    if not DIST or not os.path.exists(EXE):
        raise unittest.SkipTest(f"not built: {EXE!r} (build the windows preset first)")
    if not PREFIX or not os.path.isdir(os.path.join(PREFIX, "drive_c")):
        raise unittest.SkipTest(f"no Wine prefix at {PREFIX!r} (run the e2e_wine_prefix test)")


def save_artifact(image, name):
    os.makedirs(ARTIFACTS, exist_ok=True)
    path = os.path.join(ARTIFACTS, name + ".png")
    image.save_png(path)
    return path


def read_bmp(path):
    """An uncompressed 24- or 32-bit BMP (the default skin's kind) as RgbImage."""
    with open(path, "rb") as f:
        data = f.read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits not in (24, 32) or compression not in (0, 3):
        raise ValueError(f"{path}: a {bits}-bit BMP, compression {compression}")
    step = bits // 8
    stride = (width * step + 3) // 4 * 4
    rows = []
    for y in range(abs(height)):
        source = y if height < 0 else abs(height) - 1 - y
        row = data[offset + source * stride:offset + source * stride + width * step]
        rows.append(b"".join(bytes((row[i + 2], row[i + 1], row[i]))
                             for i in range(0, width * step, step)))
    return RgbImage(width, abs(height), b"".join(rows))


class Reference:
    """The headless host's composite of the window at a size, the caption's
    rectangles (drawn with other fonts there, so left out) and the shape."""

    # The caption is centred on its own width, which differs with the font:
    # leave out this much more on each side of the reference's label.
    LABEL_SLACK = 24

    def __init__(self, image, info):
        self.image = image
        self.geometry = tuple(info["geometry"])
        self.labels = [(x - self.LABEL_SLACK, 0, w + 2 * self.LABEL_SLACK, TITLE_HEIGHT)
                       for x, y, w, h in info["labels"]]
        self.shape = [tuple(r) for r in info["shape"]]

    def in_shape(self, x, y):
        return any(rx <= x < rx + rw and ry <= y < ry + rh for rx, ry, rw, rh in self.shape)


class WineTestCase(unittest.TestCase):
    """One private display (with openbox, and sound when `audio`) per class,
    on the run's Wine prefix; each test starts its own Tesk-Skin.exe."""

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
            # The prefix's wineserver and desktop process belong to this display.
            stop_wineserver(env=cls.session.env)
            cls.session.close()

    def setUp(self):
        self.apps = []

    def tearDown(self):
        for app in self.apps:
            app.stop()

    # --- Starting the program.
    def launch(self, exe=EXE):
        app = self.session.launch(["wine", exe], env=wine_env())
        self.apps.append(app)
        return app

    def main_window(self, app, timeout=FIRST_WINDOW_TIMEOUT):
        return self.x.wait_window(app.pid, "^" + CAPTION.replace(".", r"\.") + "$", timeout)

    def start(self, exe=EXE):
        """Starts the program; returns (app, window id) once the window shows
        its title bar (the first frame has been presented)."""
        app = self.launch(exe)
        window = self.main_window(app)
        self.wait_painted(window)
        return app, window

    def wait_painted(self, window, timeout=10.0):
        def painted():
            info = self.x.info(window)
            if not info.viewable:
                return False
            image = self.x.window_pixels(info.rect)
            # The icon's middle: neither the root nor the title bar's colours alone.
            return image.pixel(ICON_PLACE[0] + 8, ICON_PLACE[1] + 8) != ROOT
        wait_until(painted, timeout, interval=0.05, what="the window's first frame")

    # --- Looking at the window.
    def reference(self, size=None, maximize=False):
        if not HELPER or not os.path.exists(HELPER):
            self.skipTest("no headless_composite (build the release preset)")
        out = os.path.join(self.session.workdir, f"reference-{time.monotonic_ns()}.ppm")
        argv = [HELPER, DIST, out, "--screen", f"{self.session.size[0]}x{self.session.size[1]}",
                "--work-area", ",".join(str(v) for v in self.session.display.work_area())]
        if size:
            argv += ["--size", f"{size[0]}x{size[1]}"]
        if maximize:
            argv.append("--maximize")
        done = subprocess.run(argv, capture_output=True, text=True, timeout=30)
        if done.returncode != 0:
            raise AssertionError(f"headless_composite failed: {done.stderr}")
        return Reference(RgbImage.load_ppm(out), json.loads(done.stdout))

    def frame_mismatch(self, window, ref, region=None):
        """None when the window shows the reference inside its shape (the
        caption left out) and the root colour outside it, else what differs."""
        info = self.x.info(window)
        if not info.viewable:
            return "window not viewable"
        if info.rect != ref.geometry:
            return f"geometry {info.rect}, reference {ref.geometry}"
        shot = self.x.window_pixels(info.rect)
        found, count = shot.differences(ref.image, region=region, exclude=ref.labels, limit=10**9)
        found = [d for d in found if ref.in_shape(d[0], d[1])]
        if found:
            return f"{len(found)} pixels inside the shape differ, e.g. {found[:4]}"
        rx, ry, rw, rh = region or (0, 0, info.width, info.height)
        outside = [(x, y, shot.pixel(x, y)) for y in range(ry, ry + rh) for x in range(rx, rx + rw)
                   if not ref.in_shape(x, y) and shot.pixel(x, y) != ROOT]
        if outside:
            return f"{len(outside)} pixels outside the shape show, e.g. {outside[:4]}"
        return None

    def wait_frame(self, window, ref, region=None, timeout=10.0, what="the expected frame"):
        last = []

        def matches():
            last[:] = [self.frame_mismatch(window, ref, region)]
            return last[0] is None
        try:
            wait_until(matches, timeout, interval=0.1, what=what)
        except AssertionError:
            name = self.id().rsplit(".", 1)[-1]
            path = save_artifact(self.x.screenshot(), name)
            save_artifact(ref.image, name + "-reference")
            raise AssertionError(f"{what}: {last[0]} (screenshot {path})") from None

    def window_image(self, window):
        return self.x.window_pixels(self.x.info(window).rect)

    def shows_bitmap(self, window, name, at):
        """Whether the window shows skin\\name with its top-left at `at`."""
        bitmap = read_bmp(os.path.join(DIST, "skin", name))
        image = self.window_image(window)
        x0, y0 = at
        return all(image.pixel(x0 + x, y0 + y) == bitmap.pixel(x, y)
                   for y in range(bitmap.height) for x in range(bitmap.width))

    def wait_bitmap(self, window, name, at, timeout=5.0):
        try:
            wait_until(lambda: self.shows_bitmap(window, name, at), timeout, interval=0.05,
                       what=f"{name} at {at}")
        except AssertionError:
            path = save_artifact(self.x.screenshot(), self.id().rsplit(".", 1)[-1])
            raise AssertionError(f"the window does not show {name} at {at} "
                                 f"(screenshot {path})") from None

    def buttons(self, width):
        """Where the minimize, maximize and close buttons lie in a title bar of
        `width` pixels (placed from the right end by their images' widths)."""
        widths = [read_bmp(os.path.join(DIST, "skin", f"{b}_n.bmp")).width
                  for b in ("min", "max", "close")]
        close = width - widths[2] - 4
        maximize = width - widths[2] - widths[1] - 8
        minimize = width - widths[2] - widths[1] - widths[0] - 10
        return {"min": (minimize, BUTTON_TOP), "max": (maximize, BUTTON_TOP),
                "close": (close, BUTTON_TOP)}

    def to_screen(self, window, wx, wy):
        info = self.x.info(window)
        return info.x + wx, info.y + wy


def copy_program(into):
    """A private copy of the program folder, to change its skin."""
    folder = os.path.join(into, "program")
    shutil.copytree(DIST, folder, symlinks=False)
    return folder


def main():
    unittest.main(verbosity=2)
