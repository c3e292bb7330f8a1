"""The real tesk-skin from the keyboard under openbox: Shift+F10 and the Menu
key open the icon menu at the icon with the passive look (Escape closes it
and the active look returns); Tab moves the focus mark over the four parts,
exactly as the core draws it, and Space or Enter presses the focused part;
Alt+F4 still closes the window."""
import tesk_e2e as t
from harness import wait_until


class Keyboard(t.TeskTestCase):
    def keys_to(self, window, *keys):
        self.x.activate(window)
        self.x.key(*keys)

    def test_shift_f10_and_the_menu_key_open_the_icon_menu_at_the_icon(self):
        for keys in (["shift+F10"], ["Menu"]):
            with self.subTest(keys=keys):
                app, window, ref = self.start()
                info = self.x.info(window)
                before = set(self.x.windows_of(app.pid))
                self.keys_to(window, *keys)
                menu = wait_until(lambda: set(self.x.windows_of(app.pid)) - before, 5,
                                  what="the popup menu").pop()
                where = self.x.info(menu)
                self.assertEqual((where.x, where.y), (info.x + 8, info.y + 3 + 17),
                                 "the menu's top-left at the icon's bottom-left")
                self.assert_passive(window, info, [menu])
                self.x.key("Escape")
                wait_until(lambda: menu not in self.x.windows_of(app.pid), 5,
                           what="the menu to close")
                self.wait_frame(window, ref, what="the active look again")
                app.stop()

    def test_tab_moves_the_focus_mark_and_space_or_enter_presses(self):
        app, window, ref = self.start()
        info = self.x.info(window)
        self.x.activate(window)
        for tabs in (1, 2, 3):
            self.x.key("Tab")
            self.wait_frame(window, t.reference(self.session, extra=["--tabs", str(tabs)]),
                            what=f"the focus mark after {tabs} Tab")
        self.x.key("space")  # the maximize button
        self.x.wait_geometry(window, self.session.display.work_area())
        self.x.key("Return")  # the same, now restore
        self.x.wait_geometry(window, info.rect)
        self.x.key("Tab", "space")  # on to close
        self.assertEqual(self.wait_exit(app), 0)

    def test_alt_f4_closes(self):
        app, window, ref = self.start()
        self.keys_to(window, "alt+F4")
        self.assertEqual(self.wait_exit(app), 0)


if __name__ == "__main__":
    t.main()
