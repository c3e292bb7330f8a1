"""Run-time errors under Wine: a missing skin bitmap is reported in the
platform's own error box (the product name as its title) and on stderr,
naming the error and the file, and the program ends with a non-zero status
once the box is closed."""
import os

from wine_e2e import CAPTION, PRODUCT, WineTestCase, copy_program, main, wait_until


class MissingSkinFileTest(WineTestCase):
    def program_without(self, name):
        folder = copy_program(os.path.join(self.session.workdir, f"without-{name}"))
        os.remove(os.path.join(folder, "skin", name))
        return folder

    def error_box(self, app):
        return self.x.wait_window(app.pid, f"^{PRODUCT}$", timeout=40)

    def expect_report(self, app, folder, name):
        box = self.error_box(app)
        # The box stays until it is answered; the same text is on stderr.
        expected = f"File not found: {self.wine_path(folder)}\\skin\\{name}"
        wait_until(lambda: expected in app.stderr(), 10, what=f"{expected!r} on stderr")
        self.assertIn("Run-time error '53':", app.stderr())
        self.assertTrue(app.running(), "the program ended before its error was answered")
        self.save_artifact(self.x.screenshot(), self.id().rsplit(".", 1)[-1])
        self.x.activate(box)
        self.x.key("Return")
        self.assertNotEqual(app.wait_exit(15), 0)
        return box

    @staticmethod
    def wine_path(folder):
        # Wine's drive Z: is the Unix root.
        return "Z:" + folder.replace("/", "\\")

    def test_missing_icon_ends_at_start_up_before_the_window_shows(self):
        folder = self.program_without("icon.bmp")
        app = self.launch(os.path.join(folder, "Tesk-Skin.exe"))
        self.expect_report(app, folder, "icon.bmp")
        self.assertEqual(self.x.windows_of(app.pid, "^" + CAPTION.replace(".", r"\.") + "$",
                                           visible=True), [])

    def test_missing_over_image_ends_at_the_first_hover(self):
        folder = self.program_without("close_o.bmp")
        app, window = self.start(os.path.join(folder, "Tesk-Skin.exe"))
        buttons = self.buttons(self.x.info(window).width)
        self.x.move_pointer(*self.to_screen(window, buttons["close"][0] + 5, buttons["close"][1] + 5))
        self.expect_report(app, folder, "close_o.bmp")
        wait_until(lambda: not self.x.windows_of(app.pid), 10, what="every window to close")


if __name__ == "__main__":
    main()
