"""The caption buttons of Tesk-Skin.exe under Wine: the over image follows
the pointer across the three buttons, a held mouse button changes no image,
and the clicked image comes with the Click."""
from wine_e2e import WineTestCase, main


class CaptionButtonsTest(WineTestCase):
    def test_over_images_follow_the_pointer_across_the_buttons(self):
        app, window = self.start()
        info = self.x.info(window)
        buttons = self.buttons(info.width)
        for name in ["min", "max", "close"]:
            with self.subTest(button=name):
                bx, by = buttons[name]
                self.x.move_pointer(info.x + bx + 7, info.y + by + 8)
                self.wait_bitmap(window, f"{name}_o.bmp", (bx, by))
                for other in {"min", "max", "close"} - {name}:
                    self.wait_bitmap(window, f"{other}_n.bmp", buttons[other])
        # The title bar's free surface puts them all back to normal.
        self.x.move_pointer(info.x + 60, info.y + 12)
        for name in ["min", "max", "close"]:
            self.wait_bitmap(window, f"{name}_n.bmp", buttons[name])

    def test_the_clicked_image_comes_with_the_click_not_the_press(self):
        app, window = self.start()
        info = self.x.info(window)
        bx, by = self.buttons(info.width)["max"]
        self.x.move_pointer(info.x + bx + 7, info.y + by + 8)
        self.wait_bitmap(window, "max_o.bmp", (bx, by))
        self.x.press(1)
        # Held: still the over image, and the window keeps its size.
        self.x.move_pointer(info.x + bx + 8, info.y + by + 8)
        self.wait_bitmap(window, "max_o.bmp", (bx, by))
        self.assertEqual(self.x.info(window).rect, info.rect)
        self.x.release(1)
        work_area = self.session.display.work_area()
        self.x.wait_geometry(window, work_area)
        # Maximized: the button sits at the new right end, showing its clicked image.
        self.wait_bitmap(window, "max_c.bmp", self.buttons(work_area[2])["max"])

    def test_a_window_moved_by_the_system_is_hit_where_it_now_is(self):
        app, window = self.start()
        info = self.x.info(window)
        moved = (info.x - 150, info.y + 90, info.width, info.height)
        self.x.xdotool("windowmove", window, str(moved[0]), str(moved[1]))
        self.x.wait_geometry(window, moved)
        bx, by = self.buttons(info.width)["close"]
        self.x.move_pointer(moved[0] + bx + 7, moved[1] + by + 8)
        self.wait_bitmap(window, "close_o.bmp", (bx, by))


if __name__ == "__main__":
    main()
