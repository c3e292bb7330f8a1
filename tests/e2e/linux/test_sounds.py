"""Sounds through the real tesk-skin: every kind of bad wave file is silence
(the window still maximizes, restores and closes, with status 0, in bounded
time, and never hangs on a FIFO or a device), and a tone in each wave
encoding is heard from the null sink at its full length."""
import os
import time
import re
import subprocess

import tesk_e2e as t
from harness import audible_span, wait_until
from common.wave_files import (BAD_SOUNDS, ENCODINGS, TONE_SECONDS, gsm_tone_wave, in_threes,
                               replace_wave, write_tone)

RATE = 44100  # the recording's


def close_centre(info):
    return info.x + info.width - 4 - 8, info.y + t.BUTTON_TOP + 8


def min_centre(info):
    return info.x + info.width - 4 - 15 - 4 - 15 - 2 - 8, info.y + t.BUTTON_TOP + 8


def virtual_size_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        return int(re.search(r"VmSize:\s+(\d+) kB", f.read()).group(1))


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
                clicked = time.monotonic()
                self.x.click(*close_centre(self.x.info(window)))
                self.assertEqual(self.wait_exit(app, timeout=10), 0)
                print(f"{names}: ended {time.monotonic() - clicked:.2f} s after the close click")
                recording.wait_for_more(RATE // 4)
                recording.stop()
                self.assertLess(recording.peak(), 50, f"a bad wave was heard: {names}")
                self.assertEqual(app.stderr().strip(), "")

    def test_without_a_usable_audio_module_the_program_is_silent_and_works(self):
        # The audio output is a module of the program folder, loaded after
        # the first frame, and read like any outside file: whatever lies in
        # its place, the program plays nothing, says so in one line (nothing
        # when the module is simply absent), and its window still answers: the
        # close button ends it with status 0. A FIFO used to freeze the window
        # for good, a cut copy to kill it with SIGBUS.
        with open(os.path.join(t.DIST, "tesk-sound.so"), "rb") as f:
            module = f.read()

        def write(data):
            def make(path):
                with open(path, "wb") as f:
                    f.write(data)
            return make

        def cut(percent):
            return write(module[:len(module) * percent // 100])

        other_machine = module[:18] + (183).to_bytes(2, "little") + module[20:]  # EM_AARCH64
        cases = [
            ("absent", None, False),
            ("a FIFO", os.mkfifo, True),
            ("cut at 10 %", cut(10), True),
            ("cut at 50 %", cut(50), True),
            ("cut at 90 %", cut(90), True),
            ("a folder", os.mkdir, True),
            ("a link to a device", lambda path: os.symlink("/dev/zero", path), True),
            ("another architecture", write(other_machine), True),
        ]
        # The close button asks for a tone that no one can miss, were it played.
        recording = self.session.audio.record("modules")
        recording.wait_started()
        for name, make, reported in cases:
            with self.subTest(module=name):
                folder = t.copy_program(os.path.join(self.session.workdir, "module-" + name))
                path = os.path.join(folder, "tesk-sound.so")
                os.remove(path)
                if make:
                    make(path)
                write_tone(os.path.join(folder, "wav", "close.wav"), ENCODINGS[1][1])
                app = self.launch(os.path.join(folder, "tesk-skin"))
                window = self.main_window(app)
                if reported:
                    wait_until(lambda: path in app.stderr(), 5, what="the line on stderr")
                heard_from = len(recording.samples())
                self.x.click(*close_centre(self.x.info(window)))
                self.assertEqual(self.wait_exit(app, timeout=10), 0)
                recording.wait_for_more(RATE // 4)
                peak = max((abs(v) for v in recording.samples()[heard_from:]), default=0)
                self.assertLess(peak, 50, "a sound was heard without a usable module")
                said = app.stderr().strip().splitlines()
                self.assertEqual(len(said), 1 if reported else 0, said)
                if reported:
                    self.assertIn(path, said[0])
        recording.stop()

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


    def test_a_sound_that_plays_is_not_interrupted(self):
        # Maximize starts a long tone; the restore right after asks for its
        # own sound while that one plays, and must be dropped: one tone of
        # full length is heard, not the first cut short, and no second one.
        seconds = 1.0
        folder = t.copy_program(os.path.join(self.session.workdir, "nostop"))
        for name in ("max.wav", "min.wav"):
            write_tone(os.path.join(folder, "wav", name), ["-b", "16"], seconds)
        app = self.launch(os.path.join(folder, "tesk-skin"))
        window = self.main_window(app)
        start = self.x.info(window).rect
        recording = self.session.audio.record("nostop")
        recording.wait_started()
        self.x.click(*max_centre(self.x.info(window)))
        self.x.wait_geometry(window, self.session.display.work_area())
        recording.wait_for_sound(threshold=2000)
        time.sleep(0.3)  # well inside the tone
        self.x.click(*max_centre(self.x.info(window)))
        self.x.wait_geometry(window, start)
        recording.wait_for_more(int(RATE * (seconds + 0.5)))
        recording.stop()
        heard = audible_span(recording.samples()) / RATE
        self.assertGreater(heard, 0.8 * seconds, f"the tone was cut short: {heard:.3f} s heard")
        self.assertLess(heard, seconds + 0.2, f"a second sound followed: {heard:.3f} s heard")
        self.x.click(*close_centre(self.x.info(window)))
        self.assertEqual(self.wait_exit(app), 0)

    def test_memory_running_out_while_decoding_is_silence(self):
        # A GSM tone of 6 MB decodes to 62 MB of samples, inside the decoded
        # bound; with 40 MB of address space left the allocation fails.
        folder = t.copy_program(os.path.join(self.session.workdir, "no-memory"))
        gsm_tone_wave(os.path.join(folder, "wav", "min.wav"), 6 * 1024 * 1024 // 65)
        app = self.launch(os.path.join(folder, "tesk-skin"))
        window = self.main_window(app)
        start = self.x.info(window).rect
        recording = self.session.audio.record("no-memory")
        recording.wait_started()
        # The soft limit, only while the sound is asked for: the audio server's client library
        # aborts by design when it cannot allocate, and it runs on its own.
        limit = (virtual_size_kb(app.pid) + 40 * 1024) * 1024
        subprocess.run(["prlimit", "--pid", str(app.pid), f"--as={limit}:"], check=True,
                       timeout=10)
        self.x.click(*min_centre(self.x.info(window)))
        self.wait_iconic(window, True)  # the sound was asked for before the minimize
        subprocess.run(["prlimit", "--pid", str(app.pid), "--as=unlimited:"], check=True,
                       timeout=10)
        self.restore_from_outside(window)
        self.x.wait_geometry(window, start)
        self.assertTrue(app.running())
        recording.wait_for_more(RATE // 2)
        recording.stop()
        self.assertLess(recording.peak(), 50, "the tone was heard: memory did not run out")
        self.x.click(*close_centre(self.x.info(window)))
        self.assertEqual(self.wait_exit(app), 0)
        self.assertEqual(app.stderr().strip(), "")


if __name__ == "__main__":
    t.main()
