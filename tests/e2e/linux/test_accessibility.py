"""The real tesk-skin as a screen reader finds it on the Linux accessibility
bus (AT-SPI, through pyatspi): the window by its caption, its four parts with
their distinct names, their extents on the screen where their tiles are drawn
(at the start-up size, after an edge drag, maximized), each part's action
doing what a click does (maximize and restore, minimize, the icon menu with
the passive look, close ending the program with its sound), the focus moved
by Tab, and the About box's text readable.

Runs inside its own D-Bus session (dbus-run-session, see CMakeLists.txt):
the first pyatspi call starts the accessibility bus and its registry there,
and the program, started with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on the same
session bus, registers with them.
"""
import os
import warnings

import tesk_e2e as t
from harness import wait_until

import pyatspi

# pyatspi's own calls of the library's older names, not the test's.
warnings.filterwarnings("ignore", category=DeprecationWarning, module="pyatspi")

ICON, MINIMIZE, MAXIMIZE, CLOSE = range(4)
NAMES = ["Меню окна", "Свернуть", "Развернуть", "Закрыть"]
RESTORE = "Восстановить"


def parts_in_window(width):
    """Where the icon and the three buttons are drawn in a window `width`
    pixels wide (the default skin: 17 x 17 icon, 15 x 17 buttons)."""
    return [(8, 3, 17, 17), (width - 55, 4, 15, 17), (width - 38, 4, 15, 17),
            (width - 19, 4, 15, 17)]


def extents(accessible):
    e = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (e.x, e.y, e.width, e.height)


class Accessibility(t.TeskTestCase):
    audio = True

    @classmethod
    def setUpClass(cls):
        if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
            raise RuntimeError("no D-Bus session: run this suite inside dbus-run-session")
        super().setUpClass()

    def launch(self, program=t.PROGRAM, cwd=None):
        # The harness keeps the caller's D-Bus out of the programs it starts;
        # this one needs the session of the test, where the accessibility bus is.
        app = self.session.launch(
            [program], cwd=cwd,
            env={"DBUS_SESSION_BUS_ADDRESS": os.environ["DBUS_SESSION_BUS_ADDRESS"],
                 "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        self.apps.append(app)
        return app

    # --- The program on the bus.
    def accessible_app(self, app):
        def registered():
            for candidate in pyatspi.Registry.getDesktop(0):
                try:
                    if candidate is not None and candidate.get_process_id() == app.pid:
                        return candidate
                except Exception:  # an application that left the bus meanwhile
                    continue
            return None
        return wait_until(registered, 10, interval=0.05, what="the program on the AT-SPI bus")

    def child_named(self, parent, name, role=None):
        def found():
            for child in parent:
                if child is not None and child.name == name and (
                        role is None or child.getRoleName() == role):
                    return child
            return None
        return wait_until(found, 10, interval=0.05, what=f"{name!r} in {parent.name!r}")

    def frame(self, app):
        return self.child_named(self.accessible_app(app), t.CAPTION, "frame")

    def parts(self, frame):
        self.assertEqual(frame.childCount, 4)
        return [frame[i] for i in range(4)]

    def act(self, accessible):
        action = accessible.queryAction()
        self.assertGreater(action.nActions, 0, accessible.name)
        self.assertTrue(action.doAction(0), accessible.name)

    # --- Where the parts are.
    def assert_places(self, window, frame, bitmaps, what):
        """The frame's extents are the window's, each part's those of its
        tile on the screen: the screen shows the part's bitmap there."""
        info = self.x.info(window)
        parts = self.parts(frame)
        expected = [(info.x + x, info.y + y, w, h) for x, y, w, h in parts_in_window(info.width)]
        wait_until(lambda: [extents(p) for p in parts] == expected and
                   extents(frame) == info.rect, 5, interval=0.05,
                   what=f"the extents {what}: {[extents(p) for p in parts]}, "
                        f"frame {extents(frame)}; window {info.rect}")
        images = [self.bitmap(name) for name in bitmaps]

        def tiles_shown():
            screen = self.x.screenshot()
            for (x, y, w, h), image in zip(expected, images):
                shown = screen.crop(x, y, w, h)
                if any(shown.pixel(i, j) != image.pixel(i, j) for j in range(h)
                       for i in range(w)):
                    return False
            return True
        wait_until(tiles_shown, 5, interval=0.05, what=f"the tiles inside their extents {what}")
        # What a screen reader finds under the pointer is the part there.
        component = frame.queryComponent()
        for part, (x, y, w, h) in zip(parts, expected):
            found = component.getAccessibleAtPoint(x + w // 2, y + h // 2, pyatspi.DESKTOP_COORDS)
            self.assertEqual(found.name if found else None, part.name)

    def test_the_window_and_its_parts_by_name_where_their_tiles_are(self):
        app, window, ref = self.start()
        frame = self.frame(app)
        parts = self.parts(frame)
        self.assertEqual([p.name for p in parts], NAMES)
        self.assertEqual(len(set(NAMES)), 4)
        self.assertEqual([p.getRoleName() for p in parts], ["push button"] * 4)
        self.assertEqual(parts[ICON].queryAction().getName(0), "ShowMenu")
        self.assertEqual([p.queryAction().getName(0) for p in parts[1:]], ["Press"] * 3)
        normal = ["icon.bmp", "min_n.bmp", "max_n.bmp", "close_n.bmp"]
        self.assert_places(window, frame, normal, "at the start-up size")

        info = self.x.info(window)
        edge = (info.x + info.width - 1, info.y + 100)
        self.x.drag(edge, (edge[0] + 120, edge[1]), steps=6)
        # The edge follows the pointer from where the press caught it.
        dragged = wait_until(lambda: (lambda i: i.rect if i.width >= info.width + 120 else None)(
            self.x.info(window)), 5, what="the window widened by the drag")
        self.assert_places(window, frame, normal, "after a drag of the right edge")

        self.act(parts[MAXIMIZE])
        self.x.wait_geometry(window, self.session.display.work_area())
        wait_until(lambda: parts[MAXIMIZE].name == RESTORE, 5, what="the name restore")
        self.assert_places(window, frame, ["icon.bmp", "min_n.bmp", "max_c.bmp", "close_n.bmp"],
                           "maximized")

        self.act(parts[MAXIMIZE])
        self.x.wait_geometry(window, dragged)
        wait_until(lambda: parts[MAXIMIZE].name == NAMES[MAXIMIZE], 5,
                   what="the name maximize again")

    def test_minimize_and_tab_focus(self):
        app, window, ref = self.start()
        frame = self.frame(app)
        parts = self.parts(frame)
        self.x.activate(window)
        for tabs, focused in ((1, ICON), (2, MINIMIZE)):
            self.x.key("Tab")
            wait_until(lambda: [p.getState().contains(pyatspi.STATE_FOCUSED) for p in parts] ==
                       [i == focused for i in range(4)], 5, interval=0.05,
                       what=f"{NAMES[focused]} focused after {tabs} Tab")
        self.act(parts[MINIMIZE])
        self.wait_iconic(window, True)
        wait_until(lambda: not parts[MINIMIZE].getState().contains(pyatspi.STATE_SHOWING), 5,
                   what="the parts not showing while minimized")
        self.restore_from_outside(window)
        wait_until(lambda: parts[MINIMIZE].getState().contains(pyatspi.STATE_SHOWING), 5,
                   what="the parts showing again")
        self.assertTrue(parts[MINIMIZE].getState().contains(pyatspi.STATE_FOCUSED))

    def test_the_icon_opens_its_menu_at_the_icon_and_about_is_readable(self):
        app, window, ref = self.start()
        frame = self.frame(app)
        info = self.x.info(window)
        before = set(self.x.windows_of(app.pid))
        self.act(self.parts(frame)[ICON])
        menu = wait_until(lambda: set(self.x.windows_of(app.pid)) - before, 5,
                          what="the popup menu").pop()
        where = self.x.info(menu)
        self.assertEqual((where.x, where.y), (info.x + 8, info.y + 3 + 17), "below the icon")
        self.assert_passive(window, info, [menu])
        self.x.key("Down", "Return")  # About
        about = self.child_named(self.accessible_app(app), "About " + t.PRODUCT)
        texts = [child.name for child in about if child is not None and child.name]
        text = next((s for s in texts if s.startswith("Product:")), None)
        self.assertIsNotNone(text, texts)
        lines = text.split("\n")
        self.assertEqual(lines[:2], ["Product:\t" + t.PRODUCT, "Version:\t1.0"])
        self.assertEqual([line.partition("\t")[0] for line in lines[2:]],
                         ["Author:", "e-Mail:", "URL:"])
        self.x.key("Return")
        self.wait_frame(window, ref, what="the active look after About")

    def test_close_ends_the_program_with_its_sound(self):
        app, window, ref = self.start()
        frame = self.frame(app)
        recording = self.session.audio.record("close-action")
        recording.wait_started()
        self.act(self.parts(frame)[CLOSE])
        self.assertEqual(self.wait_exit(app), 0)
        recording.wait_for_sound()
        recording.stop()


if __name__ == "__main__":
    t.main()
