"""Tesk-Skin.exe on a high-density screen (Wine's LogPixels at 192 and 144),
aware of it through its manifest: the window keeps its 96-dpi layout at the
device's density, its tiles are the 96-dpi composite scaled by nearest
neighbour, the caption is drawn at the device's resolution, and pointer
positions come back in logical pixels (a click on the scaled close button
closes). A change of the density while running (WM_DPICHANGED, sent
in-process by program_probe.exe: Wine sends none) shows what a start at the
new density shows."""
import os
import shutil
import subprocess

from wine_e2e import (PREFIX, ROOT, WineTestCase, copy_program, main, stop_wineserver, wait_until,
                      wine_env)
from common.scaled_frame import (  # noqa: E402
    logical, shape_mismatches, split_pixels, tile_mismatches)


def set_log_pixels(env, dpi):
    """The prefix's screen density; the next Wine process reads it."""
    full = dict(env)
    full.update(wine_env())
    subprocess.run(["wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels",
                    "/t", "REG_DWORD", "/d", str(dpi), "/f"],
                   env=full, capture_output=True, check=True, timeout=60)
    stop_wineserver(PREFIX, env)


class HighDensityTest(WineTestCase):
    def ink_bounds(self, shot, ref, factor, area):
        """The device pixels of the caption's ink: those in the label
        rectangles (logical) that differ from the tile pixel they stand on."""
        xs, ys = [], []
        for lx0, ly0, lw, lh in area:
            for y in range(max(0, round(ly0 * factor)), round((ly0 + lh) * factor)):
                for x in range(max(0, round(lx0 * factor)), round((lx0 + lw) * factor)):
                    if y >= shot.height or x >= shot.width:
                        continue
                    if shot.pixel(x, y) != ref.image.pixel(logical(x, factor), logical(y, factor)):
                        xs.append(x)
                        ys.append(y)
        return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1

    def test_frame_is_scaled_caption_sharp_and_pointer_logical(self):
        try:
            for dpi in [192, 144]:
                factor = dpi / 96
                with self.subTest(dpi=dpi):
                    set_log_pixels(self.session.env, dpi)
                    app, window = self.start()
                    ref = self.reference()
                    at = self.x.info(window)
                    info = self.x.wait_geometry(window, (at.x, at.y,
                                                         round(ref.geometry[2] * factor),
                                                         round(ref.geometry[3] * factor)))
                    last = []

                    def tiles_match():
                        shot = self.x.window_pixels(info.rect)
                        last[:] = [shot, tile_mismatches(shot, ref, factor, ref.labels)]
                        return not last[1]
                    try:
                        wait_until(tiles_match, 10, interval=0.1, what="the scaled frame")
                    except AssertionError:
                        path = self.save_artifact(last[0], f"hidpi-{dpi}")
                        raise AssertionError(f"{len(last[1])} tile pixels differ at {dpi} dpi, "
                                             f"e.g. {last[1][:4]} (screenshot {path})") from None
                    if factor == int(factor):
                        self.assertEqual(shape_mismatches(last[0], ref, factor, ROOT)[:4], [],
                                         "the shape is not the 96-dpi one scaled")
                    ink = self.ink_bounds(last[0], ref, factor, ref.labels)
                    self.assertGreater(split_pixels(last[0], ink, factor), 0.05,
                                       "the caption is made of scaled-up 96-dpi pixels")
                    # The close button where the scaled frame shows it.
                    bx, by = self.buttons(ref.geometry[2])["close"]
                    self.x.click(info.x + round((bx + 7) * factor),
                                 info.y + round((by + 8) * factor))
                    self.assertEqual(app.wait_exit(15), 0)
        finally:
            set_log_pixels(self.session.env, 96)


    def test_a_density_change_while_running_shows_what_a_start_at_it_shows(self):
        probe = os.environ.get("TESK_PROGRAM_PROBE", "")
        if not os.path.isfile(probe):
            raise RuntimeError(f"not built: {probe!r} (build the windows preset)")
        folder = copy_program(os.path.join(self.session.workdir, "probe"))
        shutil.copy(probe, folder)
        dpi, factor = 144, 1.5
        ref = self.reference()
        size = (round(ref.geometry[2] * factor), round(ref.geometry[3] * factor))
        try:
            # What a start at 144 dpi shows, and where.
            set_log_pixels(self.session.env, dpi)
            app, window = self.start()
            at = self.x.info(window)
            info = self.x.wait_geometry(window, (at.x, at.y) + size)
            wait_until(lambda: not tile_mismatches(self.x.window_pixels(info.rect), ref, factor,
                                                   ref.labels), 10, interval=0.1,
                       what="the frame of a start at 144 dpi")
            expected = self.x.window_pixels(info.rect)
            app.stop()
            # Started at 96 dpi, told the monitor is at 144 with the rectangle
            # the system would suggest: the same place, the same pixels.
            set_log_pixels(self.session.env, 96)
            app = self.session.launch(
                ["wine", os.path.join(folder, os.path.basename(probe)), "--dpi-change", str(dpi)] +
                [str(v) for v in info.rect], env=wine_env())
            self.apps.append(app)
            window = self.main_window(app)
            self.x.wait_geometry(window, info.rect, timeout=10)
            last = []

            def same_pixels():
                last[:] = [self.x.window_pixels(info.rect)]
                return last[0].data == expected.data
            try:
                wait_until(same_pixels, 10, interval=0.1, what="the frame at the new density")
            except AssertionError:
                found, count = last[0].differences(expected)
                path = self.save_artifact(last[0], "dpi-change")
                self.save_artifact(expected, "dpi-change-expected")
                raise AssertionError(f"{count} pixels differ from a start at {dpi} dpi, e.g. "
                                     f"{found[:4]} (screenshot {path})") from None
            # The pointer is read at the new density: the close button closes.
            bx, by = self.buttons(ref.geometry[2])["close"]
            self.x.click(info.x + round((bx + 7) * factor), info.y + round((by + 8) * factor))
            self.assertEqual(app.wait_exit(15), 0)
        finally:
            set_log_pixels(self.session.env, 96)


if __name__ == "__main__":
    main()
