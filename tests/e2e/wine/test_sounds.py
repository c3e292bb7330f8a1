"""Sounds through the real Tesk-Skin.exe under Wine: every kind of bad wave
file is silence (the window still maximizes, restores and closes, with status
0, in bounded time: no crash in PlaySound, no abort in Wine's PulseAudio
driver, no hang on a FIFO or a device), and a tone in each wave encoding is
heard from the null sink, except the ones Wine itself cannot play."""
import os
import time

from wine_e2e import WineTestCase, copy_program, main, wait_until
from harness import audible_span
from common.wave_files import (BAD_SOUNDS, ENCODINGS, TONE_SECONDS, in_threes, replace_wave,
                               write_tone)

RATE = 44100  # the recording's


class Sounds(WineTestCase):
    audio = True

    def click(self, window, button):
        info = self.x.info(window)
        bx, by = self.buttons(info.width)[button]
        self.x.click(info.x + bx + 7, info.y + by + 8)

    def test_bad_waves_are_silence_and_the_window_works(self):
        for group in in_threes(BAD_SOUNDS):
            names = [name for name, _ in group]
            with self.subTest(kinds=names):
                folder = copy_program(os.path.join(self.session.workdir, "bad-" + names[0]))
                for wave, (_, make) in zip(("max.wav", "min.wav", "close.wav"), group):
                    replace_wave(folder, wave, make)
                app, window = self.start(os.path.join(folder, "Tesk-Skin.exe"))
                start = self.x.info(window).rect
                recording = self.session.audio.record("bad-" + str(app.pid))
                recording.wait_started()
                self.click(window, "max")
                self.x.wait_geometry(window, self.session.display.work_area(), timeout=10)
                self.click(window, "max")
                self.x.wait_geometry(window, start, timeout=10)
                clicked = time.monotonic()
                self.click(window, "close")
                self.assertEqual(app.wait_exit(15), 0)
                print(f"{names}: ended {time.monotonic() - clicked:.2f} s after the close click")
                recording.wait_for_more(RATE // 2)
                recording.stop()
                self.assertLess(recording.peak(), 300, f"a bad wave was heard: {names}")

    def test_each_encoding_is_heard(self):
        folder = copy_program(os.path.join(self.session.workdir, "encodings"))
        os.remove(os.path.join(folder, "wav", "min.wav"))  # restores are silent
        max_wav = os.path.join(folder, "wav", "max.wav")
        app, window = self.start(os.path.join(folder, "Tesk-Skin.exe"))
        start = self.x.info(window).rect
        heard = {}
        for name, options in ENCODINGS:
            write_tone(max_wav, options)
            recording = self.session.audio.record("encoding-" + name.replace(" ", "-"))
            recording.wait_started()
            self.click(window, "max")
            self.x.wait_geometry(window, self.session.display.work_area(), timeout=10)
            try:
                # A cold Wine process takes over a second to be heard.
                recording.wait_for_sound(threshold=2000, timeout=4)
            except AssertionError:
                pass
            recording.wait_for_more(int(RATE * (TONE_SECONDS + 0.3)))
            recording.stop()
            heard[name] = audible_span(recording.samples()) / RATE
            self.click(window, "max")
            self.x.wait_geometry(window, start, timeout=10)
        self.click(window, "close")
        self.assertEqual(app.wait_exit(15), 0)
        print("heard under Wine:", {k: round(v, 3) for k, v in heard.items()})
        for name, seconds in heard.items():
            with self.subTest(encoding=name):
                self.assertGreater(seconds, 0.8 * TONE_SECONDS,
                                   f"{name}: only {seconds:.3f} s of the tone were heard")


if __name__ == "__main__":
    main()
