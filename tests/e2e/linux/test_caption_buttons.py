"""The caption buttons' over images as the pointer crosses them, their reset
on the free surface, and the maximize button's clicked image."""
import tesk_e2e as t

BUTTONS = ["min", "max", "close"]


def button_lefts(width):
    close = width - 4 - 15
    maximize = close - 4 - 15
    return {"close": close, "max": maximize, "min": maximize - 2 - 15}


class CaptionButtons(t.TeskTestCase):
    def expect_images(self, window, width, images, what):
        lefts = button_lefts(width)
        checks = {}
        for button, state in images.items():
            bitmap = self.bitmap(f"{button}_{state}.bmp")
            for j in range(bitmap.height):
                for i in range(bitmap.width):
                    checks[(lefts[button] + i, t.BUTTON_TOP + j)] = bitmap.pixel(i, j)
        self.wait_pixels(window, checks, what=what)

    def test_over_images_follow_the_pointer_and_reset(self):
        app, window, ref = self.start()
        info = self.x.info(window)
        lefts = button_lefts(info.width)
        for button in BUTTONS:
            self.x.move_pointer(info.x + lefts[button] + 7, info.y + t.BUTTON_TOP + 8)
            expected = {b: ("o" if b == button else "n") for b in BUTTONS}
            self.expect_images(window, info.width, expected, f"over image on {button}")
        # Off the buttons onto the title bar: all three normal again.
        self.x.move_pointer(info.x + 60, info.y + 12)
        self.wait_frame(window, ref, what="the buttons reset by the title bar")

    def test_maximize_button_shows_its_clicked_image(self):
        app, window, ref = self.start()
        info = self.x.info(window)
        self.x.click(info.x + button_lefts(info.width)["max"] + 7, info.y + t.BUTTON_TOP + 8)
        work_area = self.session.display.work_area()
        self.x.wait_geometry(window, work_area)
        self.expect_images(window, work_area[2], {"min": "n", "max": "c", "close": "n"},
                           "the clicked image on the maximized title bar")

    def test_a_window_moved_by_the_window_manager_is_hit_where_it_now_is(self):
        app, window, ref = self.start()
        info = self.x.info(window)
        moved = (info.x - 150, info.y + 90, info.width, info.height)
        self.x.xdotool("windowmove", window, str(moved[0]), str(moved[1]))
        self.x.wait_geometry(window, moved)
        lefts = button_lefts(info.width)
        self.x.move_pointer(moved[0] + lefts["close"] + 7, moved[1] + t.BUTTON_TOP + 8)
        self.expect_images(window, info.width, {"min": "n", "max": "n", "close": "o"},
                           "the over image on the close button at the window's new place")
        # A drag by the title bar starts from where the window now is.
        self.x.drag((moved[0] + 60, moved[1] + 12), (moved[0] + 100, moved[1] + 32))
        self.x.wait_geometry(window, (moved[0] + 40, moved[1] + 20, info.width, info.height))


if __name__ == "__main__":
    t.main()
