"""Sizes and states the window manager sets: a resize to a larger size and to
less than the minimum (xdotool windowsize), and a maximize and restore
through _NET_WM_STATE (wmctrl), also of a window the program maximized, and
the program's restore of one the window manager maximized. The frame is
composed and shaped at the size the window ends with, never below the
minimum, and the restore returns to the size before."""
import tesk_e2e as t
from harness import wait_until


def middle(info):
    return info.x + info.width // 2, info.y + info.height // 2


class SystemSizes(t.TeskTestCase):
    def wait_frame_of_size(self, window, size, what):
        info = self.x.info(window)
        ref = t.reference(self.session, size=size)
        ref.geometry = (info.x, info.y) + tuple(size)
        # The free surface puts the buttons back to normal, as the reference shows them.
        self.x.move_pointer(*middle(info))
        self.wait_frame(window, ref, what=what)

    def test_the_window_manager_is_told_the_minimum_size(self):
        app, window, ref = self.start()
        self.assertIn("minimum size: %d by %d" % t.MIN_SIZE, self.x.size_hints(window))

    def test_a_size_the_window_manager_gives_is_followed(self):
        cases = [
            # what, the size asked of the window manager, the size the window ends with
            ("larger", (640, 420), (640, 420)),
            ("below the minimum", (200, 150), t.MIN_SIZE),
            ("narrower only", (250, 300), (t.MIN_SIZE[0], 300)),
        ]
        for what, asked, expected in cases:
            with self.subTest(what):
                app, window, ref = self.start()
                x, y, w, h = self.x.info(window).rect
                self.x.xdotool("windowsize", window, *asked)
                self.x.wait_geometry(window, (x, y) + expected)
                self.wait_frame_of_size(window, expected, f"the frame at {expected}")
                app.stop()  # the next case must not see this window

    def test_a_maximize_by_the_window_manager_and_its_restore(self):
        app, window, ref = self.start()
        start = self.x.info(window).rect
        work_area = self.session.display.work_area()
        self.x.wmctrl(window, "add,maximized_vert,maximized_horz")
        self.x.wait_geometry(window, work_area)
        self.x.move_pointer(*middle(self.x.info(window)))
        self.wait_frame(window, t.reference(self.session, maximize=True),
                        what="the frame maximized by the window manager")
        self.x.wmctrl(window, "remove,maximized_vert,maximized_horz")
        self.x.wait_geometry(window, start)
        self.x.move_pointer(*middle(self.x.info(window)))
        self.wait_frame(window, ref, what="the frame restored by the window manager")
        # The program's own maximize works on afterwards.
        info = self.x.info(window)
        self.x.click(info.x + info.width - 4 - 15 - 4 - 8, info.y + t.BUTTON_TOP + 8)
        self.x.wait_geometry(window, work_area)

    def test_the_window_manager_and_the_program_agree_on_maximized(self):
        # Whoever maximizes and whoever restores, the window manager holds the
        # state the program shows (_NET_WM_STATE), and the size before comes back.
        def by_button(window):
            info = self.x.info(window)
            self.x.click(info.x + info.width - 4 - 15 - 4 - 8, info.y + t.BUTTON_TOP + 8)

        def by_double_click(window):
            info = self.x.info(window)
            self.x.double_click(info.x + 60, info.y + 12)

        def maximize_by_wm(window):
            self.x.wmctrl(window, "add,maximized_vert,maximized_horz")

        def restore_by_wm(window):
            self.x.wmctrl(window, "remove,maximized_vert,maximized_horz")

        maximized_states = {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"}
        cases = [
            ("the button, restored by the window manager", by_button, restore_by_wm),
            ("a double-click, restored by the window manager", by_double_click, restore_by_wm),
            ("the window manager, restored by the button", maximize_by_wm, by_button),
        ]
        work_area = self.session.display.work_area()
        for i, (what, maximize, restore) in enumerate(cases):
            with self.subTest(what):
                app, window, ref = self.start()
                start = self.x.info(window).rect
                maximize(window)
                self.x.wait_geometry(window, work_area)
                wait_until(lambda: maximized_states <= self.x.net_wm_state(window), 5,
                           what="the window manager's maximized state")
                if i == 0:  # the screen-sized frame once: a comparison takes seconds
                    self.x.move_pointer(*middle(self.x.info(window)))
                    self.wait_frame(window, t.reference(self.session, maximize=True),
                                    what="the maximized frame")
                restore(window)
                self.x.wait_geometry(window, start)
                wait_until(lambda: not maximized_states & self.x.net_wm_state(window), 5,
                           what="the window manager's normal state")
                self.x.move_pointer(*middle(self.x.info(window)))
                self.wait_frame(window, ref, what="the frame restored")
                # The program knows it is normal again: its button maximizes.
                by_button(window)
                self.x.wait_geometry(window, work_area)
                app.stop()


if __name__ == "__main__":
    t.main()
