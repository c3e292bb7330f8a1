"""The icon menu of Tesk-Skin.exe under Wine: a press on the icon (any
button) shows the passive look with light-blue side edges and opens the
system's popup menu at the pointer; closing it brings the active look back;
About shows the product message while the passive look stays; Exit ends the
program."""
from wine_e2e import EDGE_GREY, ICON_PLACE, LIGHT_BLUE, PRODUCT, WineTestCase, main, wait_until


class IconMenuTest(WineTestCase):
    def edge_colour(self, window):
        image = self.window_image(window)
        return image.pixel(0, 100), image.pixel(image.width - 1, 100)

    def wait_edges(self, window, colour, what):
        wait_until(lambda: self.edge_colour(window) == (colour, colour), 10, interval=0.05,
                   what=what)

    def open_menu(self, window, button=1):
        info = self.x.info(window)
        self.x.click(info.x + ICON_PLACE[0] + 8, info.y + ICON_PLACE[1] + 8, button)
        self.wait_edges(window, LIGHT_BLUE, "the light-blue edges of the open menu")
        # The menu lies at the pointer, over the window's grey middle: its
        # captions are dark text there.
        def menu_shown():
            shot = self.x.window_pixels(info.rect)
            return any(max(p) < 0x40 for p in shot.colors((ICON_PLACE[0] + 12, 30, 80, 40)))
        wait_until(menu_shown, 10, interval=0.05, what="the popup menu's captions")

    def test_any_button_opens_the_menu_and_escape_closes_it(self):
        app, window = self.start()
        ref = self.reference()
        for button in [1, 3, 2]:
            with self.subTest(button=button):
                self.open_menu(window, button)
                if button == 1:
                    self.save_artifact(self.x.screenshot(), "icon_menu_open")
                self.x.key("Escape")
                self.wait_edges(window, EDGE_GREY, "the grey edges after the menu")
                self.wait_frame(window, ref, what="the active look after the menu")

    def test_a_menu_opened_by_a_button_takes_a_click_of_it(self):
        for button in [1, 3]:
            with self.subTest(button=button):
                app, window = self.start()
                before = set(self.x.windows_of(app.pid))
                self.open_menu(window, button)
                menu = wait_until(lambda: set(self.x.windows_of(app.pid)) - before, 5,
                                  what="the popup menu's window").pop()
                where = self.x.info(menu)
                # The first entry, About, a few pixels into the menu's top.
                self.x.click(where.x + 30, where.y + 8, button)
                self.x.wait_window(app.pid, f"^About {PRODUCT}$", timeout=10)
                app.stop()

    def test_about_shows_the_product_message_then_exit_ends(self):
        app, window = self.start()
        self.open_menu(window)
        self.x.key("Down")
        self.x.key("Return")
        box = self.x.wait_window(app.pid, f"^About {PRODUCT}$", timeout=10)
        # The menu's look stays while the message is open.
        self.assertEqual(self.edge_colour(window), (LIGHT_BLUE, LIGHT_BLUE))
        self.save_artifact(self.x.screenshot(), "about_box")
        self.x.activate(box)
        self.x.key("Return")
        self.wait_edges(window, EDGE_GREY, "the grey edges after About")
        self.open_menu(window)
        self.x.key("Down")
        self.x.key("Down")  # past the separator, to Exit
        self.x.key("Return")
        self.assertEqual(app.wait_exit(15), 0)


if __name__ == "__main__":
    main()
