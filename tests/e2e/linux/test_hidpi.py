"""The window on a high-density screen (Qt's scaling at 2 and 1.5): the
frame keeps its logical layout, its tiles are the 96-dpi composite scaled by
nearest neighbour (also after partial repaints), and the caption is drawn at
the device's resolution, not scaled up from 96 dpi."""
import math

import tesk_e2e as t
from common.scaled_frame import (device_area, logical, shape_mismatches, split_pixels,
                                 tile_mismatches)
from harness import wait_until


class HighDensity(t.TeskTestCase):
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

    def wait_scaled_frame(self, info, flat, factor, when):
        last = []

        def tiles_match():
            shot = self.x.window_pixels(info.rect)
            last[:] = [shot, tile_mismatches(shot, flat, factor, flat.labels)]
            return not last[1]
        try:
            wait_until(tiles_match, 10, interval=0.1, what="the scaled frame")
        except AssertionError:
            path = self.save_artifact(last[0], f"hidpi-{factor}")
            raise AssertionError(f"{len(last[1])} tile pixels differ at {factor}x {when}, "
                                 f"e.g. {last[1][:4]} (screenshot {path})") from None
        return last[0]

    def wait_changed(self, info, flat, factor):
        wait_until(lambda: tile_mismatches(self.x.window_pixels(info.rect), flat, factor,
                                           flat.labels), 10, interval=0.1,
                   what="the close button's over image")

    def test_frame_is_scaled_and_caption_drawn_at_device_resolution(self):
        for factor in [2, 1.5]:
            with self.subTest(factor=factor):
                app = self.session.launch([t.PROGRAM], env={"QT_SCALE_FACTOR": str(factor)})
                self.apps.append(app)
                window = self.main_window(app)
                screen = ["--screen", "x".join(str(int(v / factor)) for v in self.session.size)]
                flat = t.reference(self.session, extra=screen)
                flat_text = t.reference(self.session, extra=screen + ["--text"])
                sharp = t.reference(self.session,
                                    extra=screen + ["--text", "--scale", str(factor)])
                # The logical window at the device's density (the platform
                # rounds a half pixel either way).
                def scaled_size():
                    info = self.x.info(window)
                    fits = all(math.floor(v * factor) <= got <= math.ceil(v * factor)
                               for v, got in zip(flat.geometry[2:], (info.width, info.height)))
                    return info if fits else None
                info = wait_until(scaled_size, 5, what=f"the window at {factor}x its size")
                self.wait_scaled_frame(info, flat, factor, "at start")
                # Partial repaints: the close button's over image, then the
                # normal one again when the pointer leaves it.
                self.x.move_pointer(info.x + round((flat.geometry[2] - 12) * factor),
                                    info.y + round(12 * factor))
                self.wait_changed(info, flat, factor)
                self.x.move_pointer(info.x + round(100 * factor), info.y + round(100 * factor))
                shot = self.wait_scaled_frame(info, flat, factor, "after a hover")
                if factor == int(factor):
                    self.assertEqual(shape_mismatches(shot, flat, factor, t.ROOT)[:4], [],
                                     "the shape is not the 96-dpi one scaled")
                area = device_area(flat.labels, factor)  # the caption and its shadow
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
                self.assertGreater(split_pixels(shot, area, factor), 0.05,
                                   "the caption is made of scaled-up 96-dpi pixels")
                app.stop()


if __name__ == "__main__":
    t.main()
