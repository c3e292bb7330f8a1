"""Sounds through the real tesk-skin: every kind of bad wave file is silence
(the window still maximizes, restores and closes, with status 0, in bounded
time, and never hangs on a FIFO or a device), and a tone in each wave
encoding is heard from the null sink at its full length."""
import os

import tesk_e2e as t
from harness import audible_span, wait_until
from common.wave_files import (BAD_SOUNDS, ENCODINGS, TONE_SECONDS, in_threes, replace_wave,
                               write_tone)

RATE = 44100  # the recording's


def close_centre(info):
    return info.x + info.width - 4 - 8, info.y + t.BUTTON_TOP + 8


def max_centre(info):
    return info.x + info.width - 4 - 15 - 4 - 8, info.y + t.BUTTON_TOP + 8


class Sounds(t.TeskTestCase):
    audio = True

    def test_bad_waves_are_silence_and_the_window_works(self):
        # Three kinds per run: max.wav (maximize), min.wav (restore),
        # close.wav (close); each must leave the window working.
        for group in in_threes(BAD_SOUNDS):
            names = [name for name, _ in group]
            with self.subTest(kinds=names):
                folder = t.copy_program(os.path.join(self.session.workdir, "bad-" + names[0]))
                for wave, (_, make) in zip(("max.wav", "min.wav", "close.wav"), group):
                    replace_wave(folder, wave, make)
                app = self.launch(os.path.join(folder, "tesk-skin"))
                window = self.main_window(app)
                start = self.x.info(window).rect
                recording = self.session.audio.record("bad-" + str(app.pid))
                recording.wait_started()
                self.x.click(*max_centre(self.x.info(window)))
                self.x.wait_geometry(window, self.session.display.work_area())
                self.x.click(*max_centre(self.x.info(window)))
                self.x.wait_geometry(window, start)
                self.x.click(*close_centre(self.x.info(window)))
                self.assertEqual(self.wait_exit(app, timeout=10), 0)
                recording.wait_for_more(RATE // 4)
                recording.stop()
                self.assertLess(recording.peak(), 50, f"a bad wave was heard: {names}")
                self.assertEqual(app.stderr().strip(), "")

    def test_each_encoding_is_heard_in_full(self):
        folder = t.copy_program(os.path.join(self.session.workdir, "encodings"))
        os.remove(os.path.join(folder, "wav", "min.wav"))  # restores are silent
        max_wav = os.path.join(folder, "wav", "max.wav")
        app = self.launch(os.path.join(folder, "tesk-skin"))
        window = self.main_window(app)
        start = self.x.info(window).rect
        for name, options in ENCODINGS:
            with self.subTest(encoding=name):
                # The file is read at every use: each maximize plays the next.
                write_tone(max_wav, options)
                recording = self.session.audio.record("encoding-" + name.replace(" ", "-"))
                recording.wait_started()
                self.x.click(*max_centre(self.x.info(window)))
                self.x.wait_geometry(window, self.session.display.work_area())
                recording.wait_for_sound(threshold=2000)
                recording.wait_for_more(int(RATE * (TONE_SECONDS + 0.3)))
                recording.stop()
                heard = audible_span(recording.samples()) / RATE
                self.assertGreater(heard, 0.8 * TONE_SECONDS,
                                   f"{name}: only {heard:.3f} s of the tone were heard")
                self.x.click(*max_centre(self.x.info(window)))
                self.x.wait_geometry(window, start)
        self.x.click(*close_centre(self.x.info(window)))
        self.assertEqual(self.wait_exit(app), 0)


if __name__ == "__main__":
    t.main()
