"""Tesk-Skin.exe from the keyboard under Wine: Alt+Space (the system menu's
key, which a window without a system frame has no other use for) and
Shift+F10 open the icon menu at the icon with the passive look, Escape
closes it; Tab moves the focus mark over the parts as the core draws it and
Space presses the focused one; Alt+F4 still closes.

openbox takes Alt+Space for its own window menu; on Windows the window gets
it. So that the key reaches the program as on Windows, this suite's openbox
runs with its stock configuration less that one binding.
"""
import os
import re
import subprocess

from wine_e2e import EDGE_GREY, LIGHT_BLUE, WineTestCase, main, wait_until

STOCK_OPENBOX_CONFIG = "/etc/xdg/openbox/rc.xml"


class KeyboardTest(WineTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        with open(STOCK_OPENBOX_CONFIG, encoding="utf-8") as f:
            stock = f.read()
        config, bindings = re.subn(r'<keybind key="A-space">.*?</keybind>', "", stock,
                                   flags=re.S)
        if bindings != 1:
            raise RuntimeError(f"{STOCK_OPENBOX_CONFIG} binds Alt+Space {bindings} times")
        env = cls.session.env
        folder = os.path.join(env["XDG_CONFIG_HOME"], "openbox")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "rc.xml"), "w", encoding="utf-8") as f:
            f.write(config)
        subprocess.run(["openbox", "--reconfigure"], env=env, check=True, timeout=10)

    def edge(self, window):
        return self.window_image(window).pixel(0, 100)

    def test_alt_space_and_shift_f10_open_the_icon_menu_at_the_icon(self):
        app, window = self.start()
        info = self.x.info(window)
        for keys in (["alt+space"], ["shift+F10"]):
            with self.subTest(keys=keys):
                before = set(self.x.windows_of(app.pid))
                self.x.activate(window)
                self.x.key(*keys)
                menu = wait_until(lambda: set(self.x.windows_of(app.pid)) - before, 10,
                                  what="the popup menu's window").pop()
                where = self.x.info(menu)
                self.assertEqual((where.x, where.y), (info.x + 8, info.y + 3 + 17),
                                 "the menu's top-left at the icon's bottom-left")
                wait_until(lambda: self.edge(window) == LIGHT_BLUE, 10,
                           what="the passive look's light-blue edges")
                self.x.key("Escape")
                wait_until(lambda: self.edge(window) == EDGE_GREY, 10,
                           what="the grey edges after the menu")

    def test_tab_moves_the_focus_mark_and_space_presses(self):
        app, window = self.start()
        self.x.activate(window)
        for tabs in (1, 2, 3):
            self.x.key("Tab")
            self.wait_frame(window, self.reference(extra=["--tabs", str(tabs)]),
                            what=f"the focus mark after {tabs} Tab")
        self.x.key("space")  # the maximize button
        self.x.wait_geometry(window, self.session.display.work_area())
        self.x.key("alt+F4")
        self.assertEqual(app.wait_exit(15), 0)


if __name__ == "__main__":
    main()
