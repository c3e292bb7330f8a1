"""The window on a high-density screen (Qt's scaling at 2 and 1.5): the
frame keeps its logical layout, its tiles are the 96-dpi composite scaled by
nearest neighbour, and the caption is drawn at the device's resolution, not
doubled from 96 dpi."""
import math

import tesk_e2e as t
from harness import wait_until


def logical(device, factor):
    """The logical pixel a device pixel shows (as the program composes)."""
    return math.floor(device / factor + 1e-9)


def inside(ref, x, y):
    """A logical pixel whose neighbours all lie in the shape too: at a
    fractional factor the platform rounds the shape's edges its own way."""
    return all(ref.in_shape(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1))


def in_labels(ref, x, y):
    return any(lx <= x < lx + lw and ly <= y < ly + lh for lx, ly, lw, lh in ref.labels)


class HighDensity(t.TeskTestCase):
    def start_scaled(self, factor):
        app = self.session.launch([t.PROGRAM], env={"QT_SCALE_FACTOR": str(factor)})
        self.apps.append(app)
        window = self.main_window(app)
        return app, window

    def tile_mismatches(self, shot, ref, factor):
        """Device pixels outside the labels that do not show the 96-dpi
        composite's pixel they stand for."""
        wrong = []
        for y in range(shot.height):
            ly = logical(y, factor)
            for x in range(shot.width):
                lx = logical(x, factor)
                if not inside(ref, lx, ly) or in_labels(ref, lx, ly):
                    continue
                if shot.pixel(x, y) != ref.image.pixel(lx, ly):
                    wrong.append((x, y))
        return wrong

    def caption_difference(self, shot, image, area, pick):
        """Mean difference per channel over `area` (device pixels) between
        the shot and `pick(x, y)` of `image`."""
        x0, y0, w, h = area
        total = 0
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                a, b = shot.pixel(x, y), image.pixel(*pick(x, y))
                total += sum(abs(p - q) for p, q in zip(a, b))
        return total / (3 * w * h)

    def split_pixels(self, shot, area, factor):
        """Of the neighbouring device pixels in `area` that show one logical
        pixel, the share that differ: none for a scaled-up image."""
        x0, y0, w, h = area
        same = differ = 0
        for y in range(y0, y0 + h - 1):
            for x in range(x0, x0 + w - 1):
                for nx, ny in ((x + 1, y), (x, y + 1)):
                    if (logical(nx, factor), logical(ny, factor)) == \
                            (logical(x, factor), logical(y, factor)):
                        same += 1
                        differ += shot.pixel(x, y) != shot.pixel(nx, ny)
        return differ / same if same else 0.0

    def test_frame_is_scaled_and_caption_drawn_at_device_resolution(self):
        for factor in [2, 1.5]:
            with self.subTest(factor=factor):
                app, window = self.start_scaled(factor)
                logical_screen = ["--screen", "x".join(
                    str(int(v / factor)) for v in self.session.size)]
                flat = t.reference(self.session, extra=logical_screen)
                flat_text = t.reference(self.session, extra=logical_screen + ["--text"])
                sharp = t.reference(self.session, extra=logical_screen + [
                    "--text", "--scale", str(factor)])
                width, height = flat.geometry[2], flat.geometry[3]
                # The window is the logical one at the device's density.
                info = self.x.wait_geometry(window, (
                    self.x.info(window).x, self.x.info(window).y,
                    round(width * factor), round(height * factor)))
                last = []

                def tiles_match():
                    shot = self.x.window_pixels(info.rect)
                    last[:] = [shot, self.tile_mismatches(shot, flat, factor)]
                    return not last[1]
                try:
                    wait_until(tiles_match, 10, interval=0.1, what="the scaled frame")
                except AssertionError:
                    path = self.save_artifact(last[0], f"hidpi-{factor}")
                    raise AssertionError(f"{len(last[1])} tile pixels differ at {factor}x, "
                                         f"e.g. {last[1][:4]} (screenshot {path})") from None
                shot = last[0]
                # The caption with its shadow, in device pixels.
                lx = min(r[0] for r in flat.labels)
                ly = min(r[1] for r in flat.labels)
                rx = max(r[0] + r[2] for r in flat.labels)
                ry = max(r[1] + r[3] for r in flat.labels)
                area = (math.ceil(lx * factor), math.ceil(ly * factor),
                        math.floor((rx - lx) * factor), math.floor((ry - ly) * factor))
                against_sharp = self.caption_difference(shot, sharp.image, area,
                                                        lambda x, y: (x, y))
                against_scaled = self.caption_difference(
                    shot, flat_text.image, area,
                    lambda x, y: (logical(x, factor), logical(y, factor)))
                # Nearer the text drawn at the device's size than the 96-dpi
                # text scaled up (the desktop's and the reference's rasteriser
                # differ a little in their edge shades)...
                self.assertLess(1.5 * against_sharp, against_scaled,
                                f"the caption is not the text drawn at {factor}x")
                # ...and not made of whole logical pixels: neighbours that show
                # the same logical pixel differ where a glyph's edge crosses it.
                self.assertGreater(self.split_pixels(shot, area, factor), 0.05,
                                   "the caption is made of scaled-up 96-dpi pixels")
                app.stop()


if __name__ == "__main__":
    t.main()
