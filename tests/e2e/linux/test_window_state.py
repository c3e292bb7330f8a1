"""Maximize and restore by the button and by a double-click on the title bar,
minimize by the button, and minimize and restore made from outside."""
import tesk_e2e as t


def max_button_centre(info):
    return info.x + info.width - 4 - 15 - 4 - 8, info.y + t.BUTTON_TOP + 8


def min_button_centre(info):
    return info.x + info.width - 4 - 15 - 4 - 15 - 2 - 8, info.y + t.BUTTON_TOP + 8


def middle(info):
    return info.x + info.width // 2, info.y + info.height // 2


class WindowState(t.TeskTestCase):
    audio = True

    def test_maximize_button_maximizes_and_restores(self):
        app, window, ref = self.start()
        start = self.x.info(window).rect
        maximized = t.reference(self.session, maximize=True)
        recording = self.session.audio.record("max")
        recording.wait_started()
        self.x.click(*max_button_centre(self.x.info(window)))
        self.x.wait_geometry(window, self.session.display.work_area())
        recording.wait_for_sound()
        recording.stop()
        # The free surface puts the buttons back to normal: then the whole
        # frame is the headless one of the work area's size.
        self.x.move_pointer(*middle(self.x.info(window)))
        self.wait_frame(window, maximized, what="the maximized frame")
        self.x.click(*max_button_centre(self.x.info(window)))
        self.x.wait_geometry(window, start)
        self.x.move_pointer(*middle(self.x.info(window)))
        self.wait_frame(window, ref, what="the restored frame")

    def test_double_click_on_title_bar_toggles_maximize(self):
        app, window, ref = self.start()
        start = self.x.info(window).rect
        info = self.x.info(window)
        self.x.double_click(info.x + 60, info.y + 12)
        self.x.wait_geometry(window, self.session.display.work_area())
        info = self.x.info(window)
        self.x.double_click(info.x + 60, info.y + 12)
        self.x.wait_geometry(window, start)

    def test_minimize_button_then_restore_from_outside(self):
        app, window, ref = self.start()
        start = self.x.info(window).rect
        self.x.click(*min_button_centre(self.x.info(window)))
        self.wait_iconic(window, True)
        self.x.move_pointer(1, 1)  # off the window: no movement reaches it
        self.restore_from_outside(window)
        self.x.wait_geometry(window, start)
        # The minimize button keeps its clicked image until the pointer moves
        # over the window again.
        info = self.x.info(window)
        bx = info.width - 4 - 15 - 4 - 15 - 2 - 15
        clicked = self.bitmap("min_c.bmp")
        self.wait_pixels(window, {(bx + i, t.BUTTON_TOP + j): clicked.pixel(i, j)
                                  for i in range(clicked.width) for j in range(clicked.height)},
                         what="the minimize button's clicked image")
        self.x.move_pointer(*middle(info))
        self.wait_frame(window, ref, what="the buttons back to normal")

    def test_middle_press_on_the_title_bar_minimizes(self):
        # The host reports the middle button as the middle one (the right one
        # there does nothing).
        app, window, ref = self.start()
        info = self.x.info(window)
        self.x.move_pointer(info.x + 60, info.y + 12)
        self.x.press(2)
        self.x.release(2)
        self.wait_iconic(window, True)

    def test_minimize_and_restore_from_outside_reach_the_program(self):
        app, window, ref = self.start()
        start = self.x.info(window).rect
        self.minimize_from_outside(window)
        self.restore_from_outside(window)
        self.x.wait_geometry(window, start)
        self.wait_frame(window, ref)
        # Had the program missed the restore it would still think itself
        # minimized, and its maximize button would only beep.
        self.x.click(*max_button_centre(self.x.info(window)))
        self.x.wait_geometry(window, self.session.display.work_area())

    def test_maximized_window_comes_back_maximized(self):
        app, window, ref = self.start()
        self.x.click(*max_button_centre(self.x.info(window)))
        work_area = self.session.display.work_area()
        self.x.wait_geometry(window, work_area)
        self.minimize_from_outside(window)
        self.restore_from_outside(window)
        self.x.wait_geometry(window, work_area)
        # Still maximized for the program: its button now restores.
        self.x.click(*max_button_centre(self.x.info(window)))
        self.x.wait_geometry(window, ref.geometry)


if __name__ == "__main__":
    t.main()
