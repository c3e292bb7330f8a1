"""How Tesk-Skin.exe ends under Wine: the close button plays its sound (heard
in full, though the program ends at once) and ends with status 0; the system
closing the window (Alt+F4) ends it through the same route, without a sound."""
import array
import os
import shutil
import signal
import time
import wave

from wine_e2e import DIST, WineTestCase, copy_program, main, stop_wineserver, wait_until, wine_env
from harness import audible_span, wav_samples  # noqa: E402 (its path comes with wine_e2e)
from common.failing_sound_server import (  # noqa: E402
    FAULTS, FailingSoundServer, write_long_tone)


def audible_seconds(path, threshold=300):
    """From the first to the last sample louder than `threshold` (16-bit mono,
    as the recordings and the default sounds are)."""
    with wave.open(path, "rb") as w:
        rate = w.getframerate()
        samples = array.array("h", w.readframes(w.getnframes()))
    loud = [i for i, s in enumerate(samples) if abs(s) > threshold]
    return (loud[-1] - loud[0]) / rate if loud else 0.0


class EndingTest(WineTestCase):
    audio = True

    def test_close_button_plays_its_sound_and_ends_the_program(self):
        # Also from a folder whose name lies outside the system's code page:
        # the wide-character player finds the file there too.
        cyrillic = os.path.join(self.session.workdir, "Звуки")
        shutil.copytree(DIST, cyrillic)
        for folder in [DIST, cyrillic]:
            with self.subTest(folder=folder):
                self.close_with_sound(os.path.join(folder, "Tesk-Skin.exe"))

    def close_with_sound(self, exe):
        app, window = self.start(exe)
        recording = self.session.audio.record(f"close-{app.pid}")
        recording.wait_started()
        info = self.x.info(window)
        bx, by = self.buttons(info.width)["close"]
        self.x.click(info.x + bx + 7, info.y + by + 8)
        # The window goes at once; the process stays only while the sound plays.
        wait_until(lambda: not self.x.windows_of(app.pid), 10, what="the window to close")
        self.assertEqual(app.wait_exit(15), 0)
        recording.wait_for_sound(timeout=5)
        recording.stop()
        # Heard to its end, not cut off by the end of the process.
        heard = audible_seconds(recording.path)
        expected = audible_seconds(os.path.join(DIST, "wav", "close.wav"))
        self.assertGreater(heard, 0.8 * expected,
                           f"only {heard:.3f} s of the close sound's {expected:.3f} s were heard")

    def test_close_sound_is_heard_whenever_the_window_is_closed(self):
        # At once after the window appears (in a fresh Wine process the audio
        # output is still being made ready) and after a few seconds.
        expected = audible_span(wav_samples(os.path.join(DIST, "wav", "close.wav")))
        for case, delay in [("at once", 0.0), ("after 3 s", 3.0)]:
            with self.subTest(case=case):
                stop_wineserver(env=self.session.env)  # a cold Wine process
                recording = self.session.audio.record("quick-" + case.replace(" ", "-"))
                recording.wait_started()
                app = self.launch()
                window = self.main_window(app)
                time.sleep(delay)
                info = self.x.info(window)
                bx, by = self.buttons(info.width)["close"]
                self.x.click(info.x + bx + 7, info.y + by + 8)
                self.assertEqual(app.wait_exit(15), 0)
                recording.wait_for_more(44100 // 4)
                recording.stop()
                heard = audible_span(recording.samples())
                self.assertGreaterEqual(heard, 0.9 * expected,
                                        f"{heard / expected:.0%} of the close sound heard")

    def test_without_the_wav_folder_the_close_button_ends_silently(self):
        folder = copy_program(os.path.join(self.session.workdir, "silent"))
        shutil.rmtree(os.path.join(folder, "wav"))
        app, window = self.start(os.path.join(folder, "Tesk-Skin.exe"))
        recording = self.session.audio.record("silent")
        recording.wait_started()
        info = self.x.info(window)
        bx, by = self.buttons(info.width)["close"]
        self.x.click(info.x + bx + 7, info.y + by + 8)
        self.assertEqual(app.wait_exit(15), 0)
        recording.stop()
        self.assertLess(recording.peak(), 300, "something played without the wav folder")

    def test_alt_f4_closes_through_the_program(self):
        app, window = self.start()
        self.x.activate(window)
        self.x.key("alt+F4")
        self.assertEqual(app.wait_exit(15), 0)


class EndingWithAFailingSoundServer(WineTestCase):
    """Each case brings a sound server of its own, to kill or stop."""

    def test_the_end_is_bounded_when_the_server_fails_mid_sound(self):
        # The close sound is longer than the end's bound (2 s): the server
        # fails while it plays, inside the end. Stopping that sound used to
        # wait for good (killed), and the libraries' detaching crashed the
        # process (stopped). The timeout here is only a safety net, the bound
        # itself is the program's (end_bound.h).
        folder = copy_program(os.path.join(self.session.workdir, "long-close"))
        write_long_tone(os.path.join(folder, "wav", "close.wav"))
        for fault in FAULTS:
            with self.subTest(server=fault):
                server = FailingSoundServer(self.session, fault)
                try:
                    env = dict(server.env)
                    env.update(wine_env())
                    app = self.session.launch(["wine", os.path.join(folder, "Tesk-Skin.exe")],
                                              env=env)
                    self.apps.append(app)
                    window = self.main_window(app)
                    self.wait_painted(window)
                    info = self.x.info(window)
                    bx, by = self.buttons(info.width)["close"]
                    clicked = time.monotonic()
                    self.x.click(info.x + bx + 7, info.y + by + 8)
                    server.wait_for_sound()
                    server.fail()
                    status = app.wait_exit(10)
                    print(f"server {fault}: ended {time.monotonic() - clicked:.2f} s after the "
                          f"close click, status {status}")
                    # Wine ends the other threads of a process by a signal.
                    # With the server stopped, a thread of its audio driver
                    # is then caught now and then inside Wine's system-call
                    # entry and the process dies by SIGSEGV there (core
                    # dumps: the thread in ntdll's dispatcher; one run in
                    # three with the CPUs busy, none idle). The process has
                    # ended all the same, which is what this case is about.
                    ended = (0, -signal.SIGSEGV) if fault == "stopped" else (0,)
                    self.assertIn(status, ended)
                finally:
                    server.close()
                    stop_wineserver(env=self.session.env)


if __name__ == "__main__":
    main()
