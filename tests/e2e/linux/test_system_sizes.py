"""Sizes and states the window manager sets: a resize to a larger size and to
less than the minimum (xdotool windowsize), and a maximize and restore
through _NET_WM_STATE (wmctrl). The frame is composed and shaped at the size
the window ends with, never below the minimum, and the restore returns to
the size before."""
import tesk_e2e as t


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


if __name__ == "__main__":
    t.main()
