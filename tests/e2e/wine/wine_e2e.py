"""What the Wine end-to-end tests share: the Wine prefix of the run, starting
Tesk-Skin.exe under Wine on a private display, the reference picture of the
window, and reading skin bitmaps. The window's layout and the comparison
come from common/.

Environment (set by CTest):
  TESK_WINDOWS_DIST_DIR  the Windows program folder (Tesk-Skin.exe, skin, wav)
  TESK_WINEPREFIX        the run's Wine prefix, made fresh by wine_prefix.py
  TESK_COMPOSITE_HELPER  the Linux build's headless_composite (the reference
                         pictures); a comparison without it fails
  TESK_E2E_ARTIFACTS     where screenshots of failures go
"""
import os
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness import RgbImage, wait_until  # noqa: E402,F401 (the tests read it from here)
from common.tesk_test_case import (  # noqa: E402
    TeskWindowTestCase, copy_program_folder, run_suite)
from common.tesk_window_model import (  # noqa: E402,F401 (the tests read them from here)
    BUTTON_TOP, CAPTION, EDGE_GREY, ICON_PLACE, LIGHT_BLUE, MIN_SIZE, PRODUCT, ROOT, START_SIZE,
    TITLE_HEIGHT, composite_reference)

DIST = os.environ.get("TESK_WINDOWS_DIST_DIR", "")
PREFIX = os.environ.get("TESK_WINEPREFIX", "")
HELPER = os.environ.get("TESK_COMPOSITE_HELPER", "")
ARTIFACTS = os.environ.get("TESK_E2E_ARTIFACTS",
                           os.path.join(tempfile.gettempdir(), "tesk-e2e-wine"))
EXE = os.path.join(DIST, "Tesk-Skin.exe")

# The caption is centred on its own width, which differs with the font (the
# headless host measures with Qt's): leave out this much more on each side of
# the reference's label, over the title bar's whole height.
LABEL_SLACK = 24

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
    # Failures, not skips: a suite that ran nothing must not pass.
    if not DIST or not os.path.exists(EXE):
        raise RuntimeError(f"not built: {EXE!r} (build the windows preset first)")
    if not PREFIX or not os.path.isdir(os.path.join(PREFIX, "drive_c")):
        raise RuntimeError(f"no Wine prefix at {PREFIX!r} (run the e2e_wine_prefix test)")


def require_helper():
    if not HELPER or not os.path.exists(HELPER):
        raise RuntimeError(f"no headless_composite at {HELPER!r} (build the release preset)")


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


class WineTestCase(TeskWindowTestCase):
    """On the run's Wine prefix; each test starts its own Tesk-Skin.exe."""

    artifacts = ARTIFACTS
    first_window_timeout = FIRST_WINDOW_TIMEOUT

    @classmethod
    def setUpClass(cls):
        require_program()
        super().setUpClass()

    @classmethod
    def tearDownClass(cls):
        if cls.session is not None:
            # The prefix's wineserver and desktop process belong to this display.
            stop_wineserver(env=cls.session.env)
        super().tearDownClass()

    # --- Starting the program.
    def launch(self, exe=EXE):
        app = self.session.launch(["wine", exe], env=wine_env())
        self.apps.append(app)
        return app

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
    def reference(self, size=None, maximize=False, folder=None, extra=()):
        require_helper()
        ref = composite_reference(HELPER, folder or DIST, self.session, self.session.workdir, size,
                                  maximize, extra)
        ref.labels = [(x - LABEL_SLACK, 0, w + 2 * LABEL_SLACK, TITLE_HEIGHT)
                      for x, y, w, h in ref.labels]
        return ref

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
            path = self.save_artifact(self.x.screenshot(), self.id().rsplit(".", 1)[-1])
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
    return copy_program_folder(DIST, into)


def main():
    run_suite()
