"""Sizes and states the window manager would set, for Tesk-Skin.exe under
Wine. The Windows window has no sizing border and refuses the system's size
and maximize commands (its own edges and button do both), so Wine tells the
window manager its size is fixed: a resize (xdotool windowsize, larger and
below the minimum) and a maximize through _NET_WM_STATE (wmctrl) leave the
window as it was, and its frame stays composed and shaped at that size."""
from wine_e2e import WineTestCase, main


class SystemSizesTest(WineTestCase):
    def assert_unchanged(self, window, start, ref, what):
        # A drag by the title bar goes through the window manager after the
        # request did: once the window has moved, the request was handled,
        # and a size taken would show in the geometry.
        x, y, w, h = start
        self.x.move_pointer(x + 60, y + 12)
        self.x.press(1)
        self.x.move_pointer(x + 70, y + 22)
        self.x.wait_geometry(window, (x + 10, y + 10, w, h))
        self.x.release(1)
        ref.geometry = (x + 10, y + 10, w, h)
        self.x.move_pointer(x + 10 + w // 2, y + 10 + h // 2)
        self.wait_frame(window, ref, what=what)

    def test_a_size_or_maximize_asked_of_the_window_manager_is_refused(self):
        cases = [
            ("a larger size", ["xdotool", "windowsize", "{w}", 640, 420]),
            ("a size below the minimum", ["xdotool", "windowsize", "{w}", 200, 150]),
            ("a maximize",
             ["wmctrl", "-i", "-r", "{w}", "-b", "add,maximized_vert,maximized_horz"]),
        ]
        for what, argv in cases:
            with self.subTest(what):
                app, window = self.start()
                start = self.x.info(window).rect
                ref = self.reference()
                self.session.display.run([str(window) if a == "{w}" else str(a) for a in argv])
                # The window's size hints say it cannot be sized: the request is refused.
                self.assertIn("minimum size: %d by %d" % start[2:], self.x.size_hints(window))
                self.assertIn("maximum size: %d by %d" % start[2:], self.x.size_hints(window))
                self.assert_unchanged(window, start, ref, f"the frame after {what}")
                app.stop()  # the next case must not see this window


if __name__ == "__main__":
    main()
