"""The screens change under tesk-skin (xrandr), and it starts on a screen
smaller than its window: see common/screen_changes.py."""
import tesk_e2e as t
from common.screen_changes import ScreenChanges, SmallScreen


class LinuxScreens(t.TeskTestCase):
    def started(self):
        app, window, _ = self.start()
        return app, window

    def maximized_reference(self):
        return t.reference(self.session, maximize=True)


class Screens(ScreenChanges, LinuxScreens):
    pass


class StartOnASmallScreen(SmallScreen, LinuxScreens):
    screen = (320, 240)

    def started(self):
        # The start-up frame is larger than the screen: wait for the window
        # and its first frame only.
        app = self.launch()
        window = self.main_window(app)
        t.wait_until(lambda: self.x.info(window).viewable, 10, what="the window shown")
        return app, window


if __name__ == "__main__":
    t.main()
