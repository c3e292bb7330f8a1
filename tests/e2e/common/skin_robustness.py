"""Bad and odd skin bitmaps through a real program, for both suites: every
kind of bad file as a bitmap of the first display and as an over image used
at the first hover, a skin file rewritten in place during an edge drag, and
the whole BMP Suite corpus as start-up bitmaps and as over images.

A suite's test case mixes SkinRobustness in and provides:
  copy_program(into)         a private copy of the program folder
  program_in(folder)         the program's executable in such a copy
  started(folder)            (app, window) once its start-up frame shows
  reference_of(folder)       the headless host's composite of that folder's window
  report_path(folder, name)  how the program names skin/name in its report
  window_timeout             how long a first window or box may take
  decoder                    the headless host's decoder (headless_composite):
                             a corpus file must load in the program exactly
                             when it decodes there
and the TeskWindowTestCase methods (launch, main_window, ...).

Every refusal is a run-time error (481, or 53 where no regular file is)
naming the file with its reason, shown in
the platform's box and on stderr; the program ends non-zero once the box is
answered, within a bounded time. Nothing crashes or hangs.
"""
import os
import shutil
import subprocess
import sys

from harness import WaitTimeout, wait_until
from common.bad_bitmaps import KINDS, corpus_files, interleaved, write_odd_skin
from common.tesk_window_model import BUTTON_TOP, CAPTION, PRODUCT

CAPTION_PATTERN = "^" + CAPTION.replace(".", r"\.") + "$"
# The bitmaps of the first display that are no caption button (those place
# the buttons, which the corpus runs press).
START_SLOTS = ["tl_a", "top_a", "tr_a", "bl_a", "bot_a", "br_a", "scrool", "icon"]
# The over images, in the order the pointer visits their buttons: right to
# left, so that a large over image never covers the next button.
HOVER_SLOTS = ["close_o", "max_o", "min_o"]
EXIT_TIMEOUT = 15.0
CONCURRENT_STARTS = 4


class SkinRobustness:
    corpus = ""
    decoder = ""

    # --- Helpers.
    def program_copy(self, name):
        return self.copy_program(os.path.join(self.session.workdir, name))

    def skin(self, folder, slot):
        return os.path.join(folder, "skin", slot + ".bmp")

    def replace(self, folder, slot, make):
        path = self.skin(folder, slot)
        os.remove(path)
        make(path)

    def boxes(self, app):
        return self.x.windows_of(app.pid, "^" + PRODUCT + "$")

    def answer_box(self, app, box):
        """Answers the error box with Return; returns the exit status. With
        several programs on the display a key can reach another window
        before the box has the focus: the box is then answered again."""
        for _ in range(3):
            if self.boxes(app):
                self.x.activate(box)
                self.x.key("Return")
            try:
                return app.wait_exit(EXIT_TIMEOUT / 3)
            except AssertionError:
                continue
        return self.with_screenshot(lambda: app.wait_exit(0.1))

    def with_screenshot(self, step):
        """Runs step(); when it fails, keeps a screenshot of the display."""
        try:
            return step()
        except AssertionError as failure:
            name = f"{self.id().rsplit('.', 1)[-1]}-{len(os.listdir(self.session.workdir))}"
            path = self.save_artifact(self.x.screenshot(), name)
            raise AssertionError(f"{failure} (screenshot {path})") from None

    def expect_refusal(self, app, folder, slot, reason, number):
        """Waits for the error box of a refused skin/slot.bmp, checks the
        report on stderr, answers the box, and checks the exit status."""
        box = self.x.wait_window(app.pid, "^" + PRODUCT + "$", self.window_timeout)
        description = "Invalid picture" if number == 481 else "File not found"
        line = f"{description}: {self.report_path(folder, slot + '.bmp')} ({reason})"
        wait_until(lambda: line in app.stderr(), 10, what=f"{line!r} on stderr")
        self.assertIn(f"Run-time error '{number}':", app.stderr())
        self.assertEqual(self.answer_box(app, box), 1)

    def button_centre(self, window, name):
        """Screen centre of a caption button of the default skin's 14 x 14
        images, placed from the right end of the title bar."""
        info = self.x.info(window)
        right = {"close": 4, "max": 4 + 14 + 4, "min": 4 + 14 + 4 + 14 + 2}[name]
        return info.x + info.width - right - 14 + 7, info.y + BUTTON_TOP + 7

    def refused_file(self, app, folder, slots):
        """The slot whose file the program's report names, or None."""
        for slot in slots:
            if f"Invalid picture: {self.report_path(folder, slot + '.bmp')} (" in app.stderr():
                return slot
        return None

    # --- Every kind of bad file.
    def test_bad_bitmap_of_the_first_display_ends_before_the_window_shows(self):
        started = []
        for index, (name, make, reason, number) in enumerate(KINDS):
            folder = self.program_copy(f"start-{index}")
            self.replace(folder, "tl_a", make)
            started.append((name, reason, number, folder, self.launch(self.program_in(folder))))
        for name, reason, number, folder, app in started:
            with self.subTest(kind=name):
                self.expect_refusal(app, folder, "tl_a", reason, number)
                self.assertEqual(self.x.windows_of(app.pid, CAPTION_PATTERN), [],
                                 "the main window was shown")

    def test_bad_over_image_ends_the_program_at_the_first_hover(self):
        for index, (name, make, reason, number) in enumerate(KINDS):
            with self.subTest(kind=name):
                folder = self.program_copy(f"hover-{index}")
                self.replace(folder, "close_o", make)
                app, window = self.started(folder)
                self.x.move_pointer(*self.button_centre(window, "close"))
                self.expect_refusal(app, folder, "close_o", reason, number)

    def test_skin_file_rewritten_in_place_during_an_edge_drag(self):
        # What cp does to the file it overwrites: truncate, then write. The
        # edge step that reads it in between ends the program cleanly.
        folder = self.program_copy("rewritten")
        path = self.skin(folder, "bot_a")
        app, window = self.started(folder)
        info = self.x.info(window)
        x, y = info.x + info.width - 1, info.y + info.height // 2
        self.x.move_pointer(x, y)
        self.x.press()
        try:
            self.x.move_pointer(x + 10, y)
            with open(path, "r+b") as f:
                f.truncate(0)
            self.x.move_pointer(x + 20, y)
            self.x.move_pointer(x + 30, y)
        finally:
            self.x.release()
        self.expect_refusal(app, folder, "bot_a", "not a BMP file", 481)

    # --- Odd but valid skins.
    def test_odd_but_valid_skin_draws_as_on_the_headless_host(self):
        folder = self.program_copy("odd")
        write_odd_skin(os.path.join(folder, "skin"))
        app = self.launch(self.program_in(folder))
        window = self.main_window(app)
        self.wait_frame(window, self.reference_of(folder), what="the odd skin's first frame")
        self.assertTrue(app.running())

    # --- The BMP Suite.
    def corpus_or_skip(self):
        if not self.corpus or not os.path.isdir(self.corpus):
            self.skipTest(f"no corpus at {self.corpus!r}")
        return interleaved(corpus_files(self.corpus))

    def test_corpus_as_bitmaps_of_the_first_display(self):
        """Batches of corpus files in the start-up slots, each batch's program
        started at once; a refused file is taken out and its batch started
        again. Good files load; the others load or are refused with 481."""
        files = self.corpus_or_skip()
        batches = [files[i:i + len(START_SLOTS)] for i in range(0, len(files), len(START_SLOTS))]
        outcome = {}
        round_number = 0
        while batches:
            round_number += 1
            # A few programs at a time: a dozen Wine processes starting at
            # once on a busy machine can keep one from its first window for
            # longer than the wait allows.
            starting, batches = batches[:CONCURRENT_STARTS], batches[CONCURRENT_STARTS:]
            running = []
            for index, batch in enumerate(starting):
                folder = self.program_copy(f"corpus-start-{round_number}-{index}")
                for slot, (_, path) in zip(START_SLOTS, batch):
                    shutil.copyfile(path, self.skin(folder, slot))
                running.append((batch, folder, self.launch(self.program_in(folder))))
            for batch, folder, app in running:
                slots = START_SLOTS[:len(batch)]

                def settled():
                    return self.boxes(app) or self.x.windows_of(app.pid, CAPTION_PATTERN)
                try:
                    wait_until(settled, self.window_timeout, what="a window or an error box")
                except WaitTimeout as timeout:
                    raise AssertionError(f"{timeout}; files {[p for _, p in batch]}; "
                                         f"stderr: {app.stderr()[-2000:]!r}") from None
                if self.boxes(app):
                    wait_until(lambda: self.refused_file(app, folder, slots), 10,
                               what="the refused file on stderr")
                    slot = self.refused_file(app, folder, slots)
                    self.assertEqual(self.answer_box(app, self.boxes(app)[0]), 1)
                    refused = batch[slots.index(slot)]
                    outcome[refused[1]] = "refused"
                    rest = [f for f in batch if f is not refused]
                    if rest:
                        batches.append(rest)
                else:
                    self.assertTrue(app.running(), "the program ended without a report")
                    for _, path in batch:
                        outcome[path] = "loaded"
                    app.stop()
        self.check_corpus(files, outcome)

    def test_corpus_as_over_images(self):
        """Corpus files as the three over images, hovered right to left; then
        the pointer leaves the buttons and the close button ends the program."""
        files = self.corpus_or_skip()
        pending = [files[i:i + len(HOVER_SLOTS)] for i in range(0, len(files), len(HOVER_SLOTS))]
        outcome = {}
        index = 0
        while pending:
            batch = pending.pop(0)
            index += 1
            folder = self.program_copy(f"corpus-hover-{index}")
            slots = HOVER_SLOTS[:len(batch)]
            for slot, (_, path) in zip(slots, batch):
                shutil.copyfile(path, self.skin(folder, slot))
            # Not over a button where the window appears: each hover is a change.
            self.x.move_pointer(0, 0)
            app, window = self.started(folder)
            refused = None
            for slot, item in zip(slots, batch):
                self.hover(app, window, slot, what=f"{slot} ({item[1]}) shown or refused")
                if self.boxes(app):
                    wait_until(lambda: self.refused_file(app, folder, [slot]), 10,
                               what="the refused file on stderr")
                    self.assertEqual(self.answer_box(app, self.boxes(app)[0]), 1)
                    refused = item
                    break
                outcome[item[1]] = "loaded"
            if refused is not None:
                outcome[refused[1]] = "refused"
                rest = batch[batch.index(refused) + 1:]
                if rest:
                    pending.append(rest)
                continue
            info = self.x.info(window)
            self.x.move_pointer(info.x + info.width // 2, info.y + info.height // 2)
            self.x.click(*self.button_centre(window, "close"))
            self.assertEqual(app.wait_exit(EXIT_TIMEOUT), 0)
        self.check_corpus(files, outcome)

    def hover(self, app, window, slot, what):
        """Moves the pointer over the button of an over image until the
        button changes or the error box shows. A window that has only just
        appeared may miss the first movement (seen under Wine): the pointer
        then moves again, one pixel aside."""
        before = self.x.window_pixels(self.button_rect(window, slot)).data
        cx, cy = self.button_centre(window, slot[:-2])

        def answered():
            return (self.boxes(app) or
                    self.x.window_pixels(self.button_rect(window, slot)).data != before)
        for attempt in range(int(self.window_timeout)):
            self.x.move_pointer(cx + attempt % 2, cy)
            try:
                wait_until(answered, 1.0, interval=0.05, what=what)
                return
            except AssertionError:
                continue
        self.with_screenshot(lambda: wait_until(answered, 0.1, what=what))

    def button_rect(self, window, slot):
        x, y = self.button_centre(window, slot[:-2])
        return x - 7, y - 7, 14, 14

    def check_corpus(self, files, outcome):
        refused = sorted(os.path.relpath(p, self.corpus) for p, o in outcome.items()
                         if o == "refused")
        print(f"\n{len(outcome) - len(refused)} loaded, {len(refused)} refused: "
              f"{' '.join(refused)}", file=sys.stderr)
        for group, path in files:
            with self.subTest(file=os.path.relpath(path, self.corpus)):
                self.assertIn(path, outcome, "never tried")
                if group == "g":
                    self.assertEqual(outcome[path], "loaded")
                if self.decoder and os.path.exists(self.decoder):
                    self.assertEqual(outcome[path], self.headless_outcome(path),
                                     "the headless host decides otherwise")

    def headless_outcome(self, path):
        out = os.path.join(self.session.workdir, "decoded.ppm")
        done = subprocess.run([self.decoder, "--decode", path, out], capture_output=True,
                              timeout=30)
        self.assertIn(done.returncode, (0, 1), f"the headless decoder crashed on {path}")
        return "loaded" if done.returncode == 0 else "refused"
