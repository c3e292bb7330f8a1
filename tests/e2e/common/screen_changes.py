"""The screen changes under a real program, for both suites: xrandr makes the
screen smaller and larger again while the window is maximized and while it
is normal at the screen's far corner; a maximized window takes the work area
each time, a normal one keeps its title bar on it, and the caption buttons go
on working. A window that starts on a screen smaller than itself starts with
its title bar on the work area.

A suite's test case mixes ScreenChanges (or SmallScreen) in and provides:
  started()                  (app, window) once the start-up frame shows
  maximized_reference()      the headless composite of the window maximized on
                             the work area the window manager has now
and the TeskWindowTestCase methods (wait_frame, ...).
"""
from common.tesk_window_model import BUTTON_TOP, ICON_PLACE, ROOT, TITLE_HEIGHT

SMALLER = (800, 600)


class ScreenChanges:
    def max_button(self, window):
        info = self.x.info(window)
        return info.x + info.width - 4 - 15 - 4 - 8, info.y + BUTTON_TOP + 8

    def middle(self, window):
        info = self.x.info(window)
        return info.x + info.width // 2, info.y + min(info.height // 2, 100)

    def change_screen(self, size, how):
        """The screen becomes `size`, the way `how` says: "mode" as a
        monitor's resolution changes, "fb" as `xrandr --fb` does (smaller than
        the output's mode, the output goes dark); "fb" back to the full size
        sets the output's mode again."""
        display = self.session.display
        if tuple(size) == tuple(display.size):
            display.restore_screen()
        elif how == "mode":
            display.set_screen_size(*size)
        else:
            display.set_framebuffer(*size)

    def wait_maximized(self, window, work_area, what=None):
        """Waits for the window on `work_area`; with `what`, for its whole
        maximized frame too (a second or two of comparing at full size)."""
        self.session.display.wait_work_area(work_area)
        self.x.wait_geometry(window, work_area, timeout=10)
        if what is None:
            return
        # The free surface puts the buttons back to normal: then the frame is
        # the headless one of the work area's size, whole.
        self.x.move_pointer(*self.middle(window))
        self.wait_frame(window, self.maximized_reference(), what=what)

    # How the suite shrinks the screen for each test: each way a subtest.
    maximized_ways = ("mode", "fb")
    normal_ways = ("mode",)

    def each_way(self, ways, body):
        for how in ways:
            with self.subTest(how=how):
                app, window = self.started()
                try:
                    body(window, how)
                finally:
                    app.stop()
                    self.session.display.restore_screen()

    def test_shrink_and_grow_while_maximized(self):
        def body(window, how):
            start = self.x.info(window).rect
            full = self.session.display.work_area()
            self.x.click(*self.max_button(window))
            self.wait_maximized(window, full)
            self.change_screen(SMALLER, how)
            self.wait_maximized(window, (0, 0) + SMALLER,
                                "the frame maximized on the smaller screen")
            self.change_screen(self.session.display.size, how)
            self.wait_maximized(window, full, "the frame maximized on the screen grown back"
                                if how == self.maximized_ways[0] else None)
            # Its button restores it where it was, and maximizes it again.
            self.x.click(*self.max_button(window))
            self.x.wait_geometry(window, start)
            self.x.click(*self.max_button(window))
            self.x.wait_geometry(window, full)
        self.each_way(self.maximized_ways, body)

    def test_shrink_and_grow_while_normal_at_the_far_corner(self):
        def body(window, how):
            x, y, w, h = self.x.info(window).rect
            sw, sh = self.session.display.size
            corner = (sw - w, sh - h, w, h)
            grab = (x + 60, y + 12)
            self.x.drag(grab, (grab[0] + corner[0] - x, grab[1] + corner[1] - y), steps=4)
            self.x.wait_geometry(window, corner)
            self.change_screen(SMALLER, how)
            self.session.display.wait_work_area((0, 0) + SMALLER)
            # The least move that puts the title bar on the work area.
            in_reach = (SMALLER[0] - w, SMALLER[1] - TITLE_HEIGHT, w, h)
            self.x.wait_geometry(window, in_reach, timeout=10)
            self.change_screen(self.session.display.size, how)
            self.session.display.wait_work_area((0, 0) + tuple(self.session.display.size))
            # Where it was brought it stays; its buttons and its title bar work.
            self.x.wait_geometry(window, in_reach, timeout=10)
            self.x.click(*self.max_button(window))
            self.wait_maximized(window, (0, 0) + tuple(self.session.display.size))
            self.x.click(*self.max_button(window))
            self.x.wait_geometry(window, in_reach)
            grab = (in_reach[0] + 60, in_reach[1] + 12)
            self.x.drag(grab, (grab[0] - 100, grab[1] - 300), steps=4)
            self.x.wait_geometry(window, (in_reach[0] - 100, in_reach[1] - 300, w, h))
        self.each_way(self.normal_ways, body)


class SmallScreen:
    """On a display of 320 x 240 pixels (the suite's class sets screen)."""

    def test_the_title_bar_starts_on_a_screen_smaller_than_the_window(self):
        app, window = self.started()
        wx, wy, ww, wh = self.session.display.work_area()
        info = self.x.info(window)
        # Centred, it would stand at -72,-8 with its icon and buttons off the
        # screen; its title bar's left end goes to the work area's corner.
        self.assertEqual((info.x, info.y), (wx, wy))
        shot = self.x.screenshot()
        icon = shot.pixel(info.x + ICON_PLACE[0] + 8, info.y + ICON_PLACE[1] + 8)
        self.assertNotEqual(icon, ROOT, "the icon is not on the screen")
        # And the window can be taken by its title bar.
        grab = (info.x + 60, info.y + 12)
        self.x.drag(grab, (grab[0] + 20, grab[1] + 30), steps=2)
        self.x.wait_geometry(window, (info.x + 20, info.y + 30, info.width, info.height))
