"""The screens change under Tesk-Skin.exe (xrandr), and it starts on a screen
smaller than its window: see common/screen_changes.py. Wine sends no message
when the X screen changes; the program notices all the same.

With `xrandr --fb` below the output's mode the output goes dark and Wine
has no monitor at all until it comes back (Linux has a screen of the
framebuffer's size meanwhile): the window waits, then is maximized again on
the whole screen."""
from wine_e2e import WineTestCase, main
from common.screen_changes import SMALLER, ScreenChanges, SmallScreen


class WineScreens(WineTestCase):
    def started(self):
        return self.start()

    def maximized_reference(self):
        return self.reference(maximize=True)


class Screens(ScreenChanges, WineScreens):
    maximized_ways = ("mode",)

    def test_a_screen_with_no_monitor_for_a_while(self):
        def body(window, how):
            start = self.x.info(window).rect
            full = self.session.display.work_area()
            self.x.click(*self.max_button(window))
            self.wait_maximized(window, full)
            self.change_screen(SMALLER, how)
            self.session.display.wait_work_area((0, 0) + SMALLER)
            self.change_screen(self.session.display.size, how)
            self.wait_maximized(window, full, "the frame maximized when the monitor is back")
            self.x.click(*self.max_button(window))
            self.x.wait_geometry(window, start)
        self.each_way(("fb",), body)


class StartOnASmallScreen(SmallScreen, WineScreens):
    screen = (320, 240)


if __name__ == "__main__":
    main()
