"""The icon menu: the passive look while it is open, closing it with Escape,
About with its title and text, and Exit."""
import tesk_e2e as t
from harness import wait_until

ICON = (16, 11)  # inside the 17 x 17 icon at (8, 3)


class IconMenu(t.TeskTestCase):
    def open_menu(self, window, button=1):
        info = self.x.info(window)
        before = set(self.x.windows_of(self.apps[-1].pid))
        self.x.click(info.x + ICON[0], info.y + ICON[1], button)
        menu = wait_until(lambda: set(self.x.windows_of(self.apps[-1].pid)) - before, 5,
                          what="the popup menu")
        return info, menu.pop()

    def test_menu_shows_the_passive_look_and_escape_closes_it(self):
        for button in [1, 3]:
            with self.subTest(button=button):
                app, window, ref = self.start()
                info, menu = self.open_menu(window, button)
                self.assert_passive(window, info, [menu])
                self.x.key("Escape")
                wait_until(lambda: menu not in self.x.windows_of(app.pid), 5,
                           what="the menu to close")
                self.wait_frame(window, ref, what="the active look again")
                self.assertTrue(app.running())
                app.stop()

    def test_about_shows_title_and_text_then_returns_to_active(self):
        app, window, ref = self.start()
        info, menu = self.open_menu(window)
        self.x.key("Down", "Return")  # the first entry
        box = self.x.wait_window(app.pid, "^About " + t.PRODUCT + "$")
        self.assertEqual(self.x.title(box), "About " + t.PRODUCT)
        # The window keeps its passive look while the box is open.
        self.assert_passive(window, info, [box])
        self.x.activate(box)
        self.x.key("ctrl+c")
        text = wait_until(lambda: self.x.clipboard(), 5, what="the box's text on the clipboard")
        lines = text.split("\n")
        self.assertEqual(len(lines), 5, text)
        self.assertEqual(lines[0], "Product:\t" + t.PRODUCT)
        self.assertEqual(lines[1], "Version:\t1.0")
        for line, label in zip(lines[2:], ["Author:", "e-Mail:", "URL:"]):
            name, _, value = line.partition("\t")
            self.assertEqual(name, label)
            self.assertTrue(value.strip(), f"{label} has no value")
        self.x.key("Return")
        wait_until(lambda: not self.x.windows_of(app.pid, "^About "), 5, what="the box to close")
        self.wait_frame(window, ref, what="the active look after About")
        self.assertTrue(app.running())

    def test_a_menu_opened_by_a_button_takes_a_click_of_it(self):
        for button in [1, 3]:
            with self.subTest(button=button):
                app, window, ref = self.start()
                info, menu = self.open_menu(window, button)
                where = self.x.info(menu)
                # The first entry, About, a few pixels into the menu's top.
                self.x.click(where.x + 30, where.y + 10, button)
                self.x.wait_window(app.pid, "^About " + t.PRODUCT + "$")
                app.stop()

    def test_exit_ends_the_program(self):
        app, window, ref = self.start()
        self.open_menu(window)
        self.x.key("Down", "Down", "Return")  # past the separator: the last entry
        self.assertEqual(self.wait_exit(app), 0)


if __name__ == "__main__":
    t.main()
