"""The program's window as both suites expect to see it: its layout at 96
dpi, the edge-resize rule in twips, and the headless host's composite as the
reference picture a real window is compared with.

Standard library and harness only; the comparison works on images, so it
knows nothing of X or Wine.
"""
import json
import os
import subprocess
import time

from harness import RgbImage

CAPTION = "Tesk Skin v1.0"
PRODUCT = "Ombrix Tesk Skin"
ROOT = (255, 0, 255)  # the root colour the sessions set: what a shaped-off pixel shows

# The window's layout at 96 dpi, in window pixels.
TITLE_HEIGHT = 25
BOTTOM_HEIGHT = 7
EDGE_WIDTH = 2
STRIP_WIDTH = 15
BUTTON_TOP = 4
ICON_PLACE = (8, 3)  # the 17 x 17 icon's top-left
START_SIZE = (465, 256)
LIGHT_BLUE = (0x80, 0x80, 0xFF)
EDGE_GREY = (0xC0, 0xC0, 0xC0)

# The edge-resize rule works in twips.
TPP = 15  # twips per pixel at 96 dpi
MIN_W, MIN_H = 4300, 3000
RIGHT_MOVE_THRESHOLD, BOTTOM_MOVE_THRESHOLD = 4800, 3000
EDGE_TW, BOTTOM_TW = 30, 105  # the width of the side edges, the height of the bottom bar


def px(twips):
    return round(twips / TPP)  # halves to even, as the window rounds


MIN_SIZE = (px(MIN_W), px(MIN_H))  # (287, 200)


class EdgeModel:
    """The window's geometry in twips as the edge handlers change it, driven
    by pointer positions (screen pixels): each movement brings the edge's near
    side to the pointer; the right edge also moves the window while width +
    offset < 4800 twips, the bottom edge while height + offset < 3000; never
    below 4300 x 3000 twips."""

    def __init__(self, rect):
        x, y, w, h = rect
        self.left, self.top, self.width, self.height = x * TPP, y * TPP, w * TPP, h * TPP

    def rect(self):
        return (px(self.left), px(self.top), px(self.width), px(self.height))

    def move(self, edge, sx, sy):
        if edge == "left":
            offset = (sx - px(self.left)) * TPP
            self.left += offset
            self.width = max(self.width - offset, MIN_W)
        elif edge == "right":
            area_left = px(self.left) + px(self.width - EDGE_TW)
            offset = (sx - area_left) * TPP
            self.width = max(self.width + offset, MIN_W)
            if self.width + offset < RIGHT_MOVE_THRESHOLD:
                self.left += offset
        else:
            area_top = px(self.top) + px(self.height - BOTTOM_TW)
            offset = (sy - area_top) * TPP
            self.height = max(self.height + offset, MIN_H)
            if self.height + offset < BOTTOM_MOVE_THRESHOLD:
                self.top += offset


class Reference:
    """The headless composite of the program's window: the picture, the
    window's geometry, the labels' rectangles (their text is drawn by the
    headless host, so comparisons leave them out) and the shape."""

    def __init__(self, image, info):
        self.image = image
        self.geometry = tuple(info["geometry"])
        self.labels = [tuple(r) for r in info["labels"]]
        self.shape = [tuple(r) for r in info["shape"]]

    def in_shape(self, x, y):
        return any(rx <= x < rx + rw and ry <= y < ry + rh for rx, ry, rw, rh in self.shape)


def composite_reference(helper, folder, session, out_dir, size=None, maximize=False, extra=()):
    """Runs headless_composite (`helper`) on the program folder for a screen
    and work area like the session's, optionally resized or maximized;
    `extra` are further options of the helper."""
    out = os.path.join(out_dir, f"reference-{time.monotonic_ns()}.ppm")
    argv = [helper, folder, out, "--screen", f"{session.size[0]}x{session.size[1]}",
            "--work-area", ",".join(str(v) for v in session.display.work_area())]
    if size:
        argv += ["--size", f"{size[0]}x{size[1]}"]
    if maximize:
        argv.append("--maximize")
    argv += list(extra)
    done = subprocess.run(argv, capture_output=True, text=True, timeout=30)
    if done.returncode != 0:
        raise AssertionError(f"headless_composite failed: {done.stderr}")
    return Reference(RgbImage.load_ppm(out), json.loads(done.stdout))


def differences_in_shape(shot, ref, region=None):
    """Every pixel inside the shape (and `region`, labels left out) where the
    window's picture differs from the reference, as (x, y, seen, expected).
    All differences are gathered before the shape filters them: the pixels
    cut off at the corners come first and must not crowd out the rest."""
    found, _ = shot.differences(ref.image, region=region, exclude=ref.labels, limit=10**9)
    return [d for d in found if ref.in_shape(d[0], d[1])]


def frame_mismatch(shot, ref, region=None):
    """None when `shot` (the window's pixels) shows the reference inside its
    shape and the root colour outside it, else what differs."""
    inside = differences_in_shape(shot, ref, region)
    if inside:
        return f"{len(inside)} pixels inside the shape differ, e.g. {inside[:4]}"
    rx, ry, rw, rh = region or (0, 0, shot.width, shot.height)
    outside = [(x, y, shot.pixel(x, y)) for y in range(ry, ry + rh) for x in range(rx, rx + rw)
               if not ref.in_shape(x, y) and shot.pixel(x, y) != ROOT]
    if outside:
        return f"{len(outside)} pixels outside the shape show, e.g. {outside[:4]}"
    return None
