"""tesk-skin as a native Wayland client of weston (nested in Xvfb, driven by
xdotool there): the start-up frame with its corners cut, the title drag and
the edges handed to the compositor, the minimum, maximize and restore by the
button and by a double-click, minimize, the icon menu and About, the close
button with its sound, a start asked for Wayland with an X display too, and
the frame on an output of scale 2.

The compositor places the window (a Wayland client has no say in it): every
place here is read from weston's scene graph, never expected."""
import copy
import os
import unittest

import tesk_e2e as t
from common.scaled_frame import shape_mismatches, tile_mismatches
from common.tesk_window_model import frame_mismatch
from harness import Session, Weston, audible_span, wait_until, wav_samples

SCREEN = (1024, 768)
ABOUT = "About " + t.PRODUCT


def title_point(rect):
    return rect[0] + 60, rect[1] + 12


def max_button(rect):
    return rect[0] + rect[2] - 4 - 15 - 4 - 8, rect[1] + t.BUTTON_TOP + 8


def min_button(rect):
    return max_button(rect)[0] - 15 - 2, rect[1] + t.BUTTON_TOP + 8


def close_button(rect):
    return rect[0] + rect[2] - 4 - 8, rect[1] + t.BUTTON_TOP + 8


def edge_point(edge, rect):
    x, y, w, h = rect
    return {"left": (x + 1, y + h // 2), "right": (x + w - 2, y + h // 2),
            "bottom": (x + w // 2, y + h - 3)}[edge]


class WaylandDesktop(unittest.TestCase):
    """One weston for the class, with sound; each test starts its own program."""

    @classmethod
    def setUpClass(cls):
        t.require_program()
        cls.session = Session(size=SCREEN, window_manager=False, audio=True).__enter__()
        try:
            cls.x = cls.session.x
            cls.weston = Weston(cls.session)
        except BaseException:
            cls.session.close()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def setUp(self):
        self.apps = []

    def tearDown(self):
        for app in self.apps:
            app.stop()

    # --- Starting the program.
    def start(self, env=None):
        """Starts tesk-skin as a client of weston; returns (app, its window's rect)."""
        app = self.session.launch([t.PROGRAM], env=dict(self.weston.env, **(env or {})))
        self.apps.append(app)
        self.weston.wait_window(app.pid, t.CAPTION)
        self.wait_frame(app, t.reference(self.session), what="the start-up frame")
        return app, self.weston.window(app.pid, t.CAPTION)

    # --- Looking at the window.
    def rect(self, app):
        return self.weston.window(app.pid, t.CAPTION)

    def wait_frame(self, app, ref, what):
        """Waits until the window shows `ref` (the pixels outside its shape
        show the background) wherever weston put it. The pointer passes over
        its free surface, which puts the buttons back to normal, and then
        leaves it: weston draws its cursor into the output. A window that
        fills the output keeps the pointer in its middle, and the cursor's
        pixels there are not compared."""
        rect = self.rect(app)
        middle = (rect[0] + rect[2] // 2, rect[1] + rect[3] // 2)
        self.x.move_pointer(*middle)
        x, y, w, h = rect
        away = next(((px, py) for px, py in ((x + w + 5, y + 5), (x - 5, y + 5))
                     if 0 <= px < SCREEN[0]), None)
        if away is not None:
            self.x.move_pointer(*away)
        else:
            ref = copy.copy(ref)
            ref.labels = ref.labels + [(middle[0] - x - 8, middle[1] - y - 8, 40, 40)]
        last = []

        def shown():
            now = self.rect(app)
            if now is None or tuple(now[2:]) != tuple(ref.geometry[2:]):
                last[:] = [f"window {now}, reference size {ref.geometry[2:]}"]
                return False
            last[:] = [frame_mismatch(self.x.window_pixels(now), ref)]
            return last[0] is None
        try:
            wait_until(shown, 10, interval=0.05, what=what)
        except AssertionError:
            name = self.id().rsplit(".", 1)[-1]
            os.makedirs(t.ARTIFACTS, exist_ok=True)
            path = os.path.join(t.ARTIFACTS, f"wayland-{name}.png")
            self.x.screenshot().save_png(path)
            raise AssertionError(f"{what}: {last[0]} (screenshot {path})") from None

    def drag(self, app, start, offset, steps, expected):
        self.weston.system_drag(app.pid, start, offset, steps, until=(t.CAPTION, expected))
        return self.weston.wait_rect(app.pid, t.CAPTION, expected)

    # --- The tests.
    def test_the_start_up_frame_is_a_wayland_window_with_its_corners_cut(self):
        app, rect = self.start()
        self.assertEqual(tuple(rect[2:]), t.START_SIZE)
        self.assertEqual(self.x.windows_of(app.pid, visible=False), [],
                         "no X window: a native Wayland client")

    def test_the_title_drag_and_the_edges_are_the_compositors(self):
        app, rect = self.start()
        x, y, w, h = rect
        rect = self.drag(app, title_point(rect), (70, 45), steps=7,
                         expected=(x + 70, y + 45, w, h))
        cases = [
            # edge, offset, what the rect becomes
            ("right", (40, 0), lambda x, y, w, h: (x, y, w + 40, h)),
            ("bottom", (0, 30), lambda x, y, w, h: (x, y, w, h + 30)),
            ("left", (-25, 0), lambda x, y, w, h: (x - 25, y, w + 25, h)),
            ("left", (400, 0), lambda x, y, w, h: (x + w - t.MIN_SIZE[0], y, t.MIN_SIZE[0], h)),
            ("bottom", (0, -300), lambda x, y, w, h: (x, y, w, t.MIN_SIZE[1])),
        ]
        for edge, offset, becomes in cases:
            with self.subTest(edge=edge, offset=offset):
                rect = self.drag(app, edge_point(edge, rect), offset, steps=5,
                                 expected=becomes(*rect))
        self.wait_frame(app, t.reference(self.session, size=rect[2:]),
                        what="the frame at the minimum")
        self.assertTrue(app.running())

    def test_maximize_and_restore_by_the_button_and_by_a_double_click(self):
        app, start = self.start()
        maximized = t.reference(self.session, maximize=True)
        for way, point in [("button", max_button), ("double-click", title_point)]:
            with self.subTest(way=way):
                for target, where in [((0, 0) + SCREEN, start), (start, (0, 0) + SCREEN)]:
                    if way == "button":
                        self.x.click(*point(where))
                    else:
                        self.x.double_click(*point(where))
                    self.weston.wait_rect(app.pid, t.CAPTION, target)
                    if target != start and way == "button":  # once: it takes seconds
                        self.wait_frame(app, maximized, what="the maximized frame")
                self.wait_frame(app, t.reference(self.session), what="the restored frame")

    def test_the_minimize_button_minimizes_with_its_sound_and_the_switcher_restores(self):
        app, rect = self.start()
        recording = self.session.audio.record("min")
        recording.wait_started()
        self.x.click(*min_button(rect))
        wait_until(lambda: self.rect(app) is None, 5, what="the window to leave the desktop")
        recording.wait_for_sound()
        recording.stop()
        # weston's window switcher (Super+Tab) shows it again where it was;
        # the program knows: its maximize button maximizes (a minimized
        # window's only beeps).
        self.x.xdotool("keydown", "super", "key", "Tab", "keyup", "super")
        self.weston.wait_rect(app.pid, t.CAPTION, rect)
        self.x.click(*max_button(rect))
        self.weston.wait_rect(app.pid, t.CAPTION, (0, 0) + SCREEN)

    def test_the_icon_menu_about_and_the_close_button_with_its_sound(self):
        app, rect = self.start()
        self.x.click(rect[0] + 16, rect[1] + 11)
        menu = wait_until(lambda: self.weston.views(app.pid, role="xdg_popup"), 5,
                          what="the icon menu")[0].rect
        # The passive look while the menu is open: light-blue side edges.
        def edges():
            shot = self.x.window_pixels(rect)
            return {shot.pixel(0, rect[3] // 2), shot.pixel(rect[2] - 1, rect[3] // 2)}
        wait_until(lambda: edges() == {t.LIGHT_BLUE}, 5, what="the passive look")
        self.x.click(menu[0] + 30, menu[1] + 10)  # About, the first entry
        self.weston.wait_window(app.pid, ABOUT)
        self.x.key("Return")
        wait_until(lambda: self.weston.window(app.pid, ABOUT) is None, 5,
                   what="the About box to close")
        self.wait_frame(app, t.reference(self.session), what="the active look after About")
        recording = self.session.audio.record("close")
        recording.wait_started()
        self.x.click(*close_button(self.rect(app)))
        wait_until(lambda: self.rect(app) is None, 5, what="the window to close")
        self.assertEqual(app.wait_exit(10), 0)
        recording.wait_for_more(44100 // 4)
        recording.stop()
        expected = audible_span(wav_samples(os.path.join(t.DIST, "wav", "close.wav")))
        self.assertGreaterEqual(audible_span(recording.samples()), 0.9 * expected)

    def test_asked_for_wayland_with_an_x_display_too_it_is_a_wayland_client(self):
        app, rect = self.start({"QT_QPA_PLATFORM": "wayland",
                                "DISPLAY": self.session.display.display})
        self.assertEqual(self.x.windows_of(app.pid, visible=False), [])
        self.x.click(*max_button(rect))
        self.weston.wait_rect(app.pid, t.CAPTION, (0, 0) + SCREEN)


class WaylandAtScaleTwo(unittest.TestCase):
    """An output of scale 2: the frame is the 96-dpi composite scaled by
    nearest neighbour, whole and with its corners cut, at start and after a
    resize by the compositor."""

    @classmethod
    def setUpClass(cls):
        t.require_program()
        cls.session = Session(size=SCREEN, window_manager=False).__enter__()
        try:
            cls.x = cls.session.x
            cls.weston = Weston(cls.session, scale=2)
        except BaseException:
            cls.session.close()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def away(self, rect):
        """Clear of the window by more than the cursor's image (with its
        shadow) reaches back from the pointer at scale 2."""
        x, y, w, h = (2 * v for v in rect)
        if x + w + 30 < SCREEN[0]:
            return x + w + 30, y + 30
        if x > 70:
            return x - 70, y + 30
        return x + 30, (y - 70 if y > 70 else y + h + 30)

    def wait_scaled_frame(self, app, size, what):
        flat = t.reference(self.session, size=size,
                           extra=["--screen", f"{SCREEN[0] // 2}x{SCREEN[1] // 2}"])
        last = []

        def shown():
            rect = self.weston.window(app.pid, t.CAPTION)
            if rect is None or tuple(rect[2:]) != tuple(size):
                last[:] = [f"window {rect}"]
                return False
            x, y, w, h = (2 * v for v in rect)
            shot = self.x.window_pixels((x, y, w, h))
            wrong = tile_mismatches(shot, flat, 2, flat.labels)
            outside = shape_mismatches(shot, flat, 2, t.ROOT)
            last[:] = [f"{len(wrong)} tile pixels differ, e.g. {wrong[:4]}; "
                       f"{len(outside)} outside the shape show, e.g. {outside[:4]}"]
            return not wrong and not outside
        try:
            wait_until(shown, 10, interval=0.1, what=what)
        except AssertionError:
            os.makedirs(t.ARTIFACTS, exist_ok=True)
            path = os.path.join(t.ARTIFACTS, "wayland-scale-2.png")
            self.x.screenshot().save_png(path)
            raise AssertionError(f"{what}: {last[0]} (screenshot {path})") from None

    def test_the_frame_at_scale_two_at_start_and_after_a_resize(self):
        app = self.session.launch([t.PROGRAM], env=self.weston.env)
        try:
            rect = self.weston.wait_window(app.pid, t.CAPTION)
            # The pointer off the window (weston draws its cursor into the
            # output), beside it or above it.
            self.x.move_pointer(*self.away(rect))
            self.wait_scaled_frame(app, t.START_SIZE, "the start-up frame at scale 2")
            # The bottom edge 30 logical pixels up (the window nearly fills
            # the output: there is room to shrink, not to grow).
            x, y, w, h = rect
            bottom = (2 * (x + w // 2), 2 * (y + h) - 4)
            self.weston.system_drag(app.pid, bottom, (0, -60), steps=3,
                                    until=(t.CAPTION, (x, y, w, h - 30)))
            self.x.move_pointer(*self.away(rect))
            self.wait_scaled_frame(app, (w, h - 30), "the frame at scale 2 after a resize")
        finally:
            app.stop()


if __name__ == "__main__":
    t.main()
