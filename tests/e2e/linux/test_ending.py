"""The ways the program ends: Alt+F4, the close button with its sound, a
missing skin file reported as a run-time error, and silence without wav/."""
import os
import shutil
import sys
import time

import tesk_e2e as t
from harness import audible_span, wait_until, wav_samples
from common.failing_sound_server import FAULTS, FailingSoundServer, write_long_tone


def close_button_centre(info):
    return info.x + info.width - 4 - 8, info.y + t.BUTTON_TOP + 8


class Ending(t.TeskTestCase):
    audio = True

    def test_alt_f4_ends_the_program_at_once(self):
        app, window, _ = self.start()
        self.x.activate(window)
        self.x.key("alt+F4")
        self.assertEqual(self.wait_exit(app), 0)

    def test_close_button_plays_its_sound_and_ends(self):
        app, window, _ = self.start()
        recording = self.session.audio.record("close")
        recording.wait_started()
        self.x.click(*close_button_centre(self.x.info(window)))
        # The window goes at once; the process stays until the sound is out.
        wait_until(lambda: not self.x.windows_of(app.pid, "^Tesk Skin"), 5,
                   what="the window to disappear")
        recording.wait_for_sound()
        self.assertEqual(self.wait_exit(app), 0)
        # A further quarter second recorded: what was played has come through.
        recording.wait_for_more(44100 // 4)
        recording.stop()
        # Heard to its end: the program did not leave before the sound had.
        expected = audible_span(wav_samples(os.path.join(t.DIST, "wav", "close.wav")))
        self.assertGreaterEqual(audible_span(recording.samples()), 0.9 * expected)

    def test_close_sound_is_heard_whenever_the_window_is_closed(self):
        # At once after the window appears (the audio output is still being
        # made ready) and after a few seconds (it has been idle since).
        expected = audible_span(wav_samples(os.path.join(t.DIST, "wav", "close.wav")))
        for case, delay in [("at once", 0.0), ("after 3 s", 3.0)]:
            with self.subTest(case=case):
                recording = self.session.audio.record("close-" + case.replace(" ", "-"))
                recording.wait_started()
                app = self.launch()
                window = self.main_window(app)
                time.sleep(delay)
                self.x.click(*close_button_centre(self.x.info(window)))
                self.assertEqual(self.wait_exit(app), 0)
                recording.wait_for_more(44100 // 4)
                recording.stop()
                heard = audible_span(recording.samples())
                self.assertGreaterEqual(heard, 0.9 * expected,
                                        f"{heard / expected:.0%} of the close sound heard")

    def test_without_wav_folder_the_buttons_are_silent(self):
        folder = t.copy_program(os.path.join(self.session.workdir, "no-wav"))
        shutil.rmtree(os.path.join(folder, "wav"))
        app = self.launch(os.path.join(folder, "tesk-skin"))
        window = self.main_window(app)
        recording = self.session.audio.record("silent")
        recording.wait_started()
        self.x.click(*close_button_centre(self.x.info(window)))
        self.assertEqual(self.wait_exit(app), 0)
        recording.stop()
        self.assertLess(recording.peak(), 50, "a sound played without its file")
        self.assertEqual(app.stderr().strip(), "")

    def test_missing_skin_file_is_a_run_time_error(self):
        # A file of the Load handler, one of the title bar and one painted
        # only at the first display.
        for missing in ["icon.bmp", "tl_a.bmp", "bot_a.bmp"]:
            with self.subTest(missing=missing):
                folder = t.copy_program(os.path.join(self.session.workdir, "no-" + missing))
                path = os.path.join(folder, "skin", missing)
                os.remove(path)
                app = self.launch(os.path.join(folder, "tesk-skin"))
                box = self.x.wait_window(app.pid, "^" + t.PRODUCT + "$")
                wait_until(lambda: path in app.stderr(), 5, what="the report on stderr")
                self.assertIn("53", app.stderr())
                self.assertEqual(self.x.windows_of(app.pid, "^Tesk Skin v"), [],
                                 "the main window was shown")
                self.x.activate(box)
                self.x.key("Return")
                self.assertNotEqual(self.wait_exit(app), 0)

    def test_an_own_folder_that_cannot_be_found_is_an_error_and_no_file_is_read(self):
        # Run from a file deleted just before it runs, /proc/self/exe leads to
        # "... (deleted)": there is no program folder. The program used to
        # take "" for it and read /skin/min_n.bmp; now it reads nothing and
        # says what it could not find.
        folder = t.copy_program(os.path.join(self.session.workdir, "deleted"))
        exe = os.path.join(folder, "tesk-skin")
        run_deleted = ("import os, sys; fd = os.open(sys.argv[1], os.O_RDONLY); "
                       "os.unlink(sys.argv[1]); os.execve(fd, [sys.argv[1]], dict(os.environ))")
        app = self.session.launch([sys.executable, "-c", run_deleted, exe])
        self.apps.append(app)
        box = self.x.wait_window(app.pid, "^" + t.PRODUCT + "$")
        wait_until(lambda: "Path not found" in app.stderr(), 5, what="the report on stderr")
        report = app.stderr()
        self.assertIn("Run-time error '76':", report)
        self.assertIn("Path not found: /proc/self/exe (the program's own folder: " + exe +
                      " (deleted): No such file or directory)", report)
        self.assertNotIn("/skin/", report)
        self.assertEqual(self.x.windows_of(app.pid, "^Tesk Skin v"), [], "the main window was shown")
        self.x.activate(box)
        self.x.key("Return")
        self.assertEqual(self.wait_exit(app), 1)

    def test_missing_over_image_ends_the_running_program(self):
        folder = t.copy_program(os.path.join(self.session.workdir, "no-close_o"))
        path = os.path.join(folder, "skin", "close_o.bmp")
        os.remove(path)
        app = self.launch(os.path.join(folder, "tesk-skin"))
        window = self.main_window(app)
        self.assertTrue(app.running())
        self.x.move_pointer(*close_button_centre(self.x.info(window)))
        box = self.x.wait_window(app.pid, "^" + t.PRODUCT + "$")
        wait_until(lambda: path in app.stderr(), 5, what="the report on stderr")
        self.x.activate(box)
        self.x.key("Return")
        self.assertNotEqual(self.wait_exit(app), 0)


class EndingWithAFailingSoundServer(t.TeskTestCase):
    """Each case brings a sound server of its own, to kill or stop."""

    def test_the_end_is_bounded_when_the_server_fails_mid_sound(self):
        # The close sound is longer than the end's bound (2 s): the server
        # fails while it plays, inside the end. The program must still be
        # gone with status 0; the timeout here is only a safety net, the
        # bound itself is the program's (end_bound.h).
        folder = t.copy_program(os.path.join(self.session.workdir, "long-close"))
        write_long_tone(os.path.join(folder, "wav", "close.wav"))
        for fault in FAULTS:
            with self.subTest(server=fault):
                server = FailingSoundServer(self.session, fault)
                try:
                    app = self.session.launch([os.path.join(folder, "tesk-skin")], env=server.env)
                    self.apps.append(app)
                    window = self.main_window(app)
                    time.sleep(0.5)  # the audio output is made ready after the first frame
                    clicked = time.monotonic()
                    self.x.click(*close_button_centre(self.x.info(window)))
                    server.wait_for_sound()
                    server.fail()
                    self.assertEqual(self.wait_exit(app, timeout=10), 0)
                    print(f"server {fault}: ended {time.monotonic() - clicked:.2f} s after the "
                          "close click")
                finally:
                    server.close()


if __name__ == "__main__":
    t.main()
