"""Tesk-Skin.exe as Microsoft Active Accessibility shows it under Wine,
read from another process by msaa_client.exe (AccessibleObjectFromWindow
with OBJID_CLIENT, as a screen reader asks): the client object named by the
caption, its four children with their roles, distinct names, default actions
and locations where their tiles are drawn, hit testing, the focus; the name
and focus changes the window raises; accDoDefaultAction on maximize (the
window maximizes, the button says restore), on the icon (its menu opens with
the passive look) and on close (the program ends).

Environment (set by CTest): TESK_MSAA_CLIENT, the client program, besides
what wine_e2e.py reads.
"""
import os
import subprocess
import time

from wine_e2e import CAPTION, EDGE_GREY, LIGHT_BLUE, WineTestCase, main, wait_until, wine_env

CLIENT = os.environ.get("TESK_MSAA_CLIENT", "")

ROLE_CLIENT, ROLE_BUTTONMENU, ROLE_PUSHBUTTON = 10, 57, 43
STATE_FOCUSED, STATE_FOCUSABLE, STATE_HASPOPUP = 0x4, 0x100000, 0x40000000
NAMES = ["Меню окна", "Свернуть", "Развернуть", "Закрыть"]


def parts_in_window(width):
    """Where the icon and the three buttons are drawn in a window `width`
    pixels wide (the default skin's 17 x 17 icon and 15 x 17 buttons)."""
    return [(8, 3, 17, 17), (width - 55, 4, 15, 17), (width - 38, 4, 15, 17),
            (width - 19, 4, 15, 17)]


class Child:
    def __init__(self, line):
        fields = line.split("\t")
        self.id, self.role = int(fields[0]), int(fields[1])
        self.state = int(fields[2], 16)
        self.place = tuple(int(v) for v in fields[3].split(","))
        self.hit = None if fields[4] == "none" else int(fields[4])
        self.name, self.action = fields[5], fields[6]


class AccessibilityTest(WineTestCase):
    @classmethod
    def setUpClass(cls):
        if not CLIENT or not os.path.exists(CLIENT):
            raise RuntimeError(f"no msaa_client.exe at {CLIENT!r} (build the windows preset)")
        super().setUpClass()

    def client_env(self):
        env = self.session.env
        env.update(wine_env())
        return env

    def client(self, *args, timeout=30):
        done = subprocess.run(["wine", CLIENT, CAPTION] + list(args), env=self.client_env(),
                              capture_output=True, timeout=timeout)
        out = done.stdout.decode("utf-8", errors="replace").replace("\r\n", "\n")
        self.assertEqual(done.returncode, 0,
                         f"msaa_client {args}: {done.stderr.decode(errors='replace')[-800:]}")
        return out

    def read(self):
        lines = self.client("list").strip().split("\n")
        children = [Child(line) for line in lines if not line.startswith("focus ")]
        focus = lines[-1].split()[1]
        return children, None if focus == "none" else int(focus)

    def assert_places(self, window, what):
        """The client object lies where the window is, each child where its
        tile is drawn, and a hit test at a child's middle finds it."""
        info = self.x.info(window)
        expected = [info.rect] + [(info.x + x, info.y + y, w, h)
                                  for x, y, w, h in parts_in_window(info.width)]
        children = wait_until(lambda: (lambda c: c if [x.place for x in c] == expected else None)(
            self.read()[0]), 10, what=f"the locations {what} (window {info.rect})")
        self.assertEqual([c.hit for c in children], [0, 1, 2, 3, 4], what)
        return children

    def test_the_client_and_its_children_by_name_role_and_place(self):
        app, window = self.start()
        self.x.activate(window)
        children, focus = self.read()
        self.assertEqual(len(children), 5)
        self.assertEqual((children[0].role, children[0].name), (ROLE_CLIENT, CAPTION))
        self.assertEqual([c.name for c in children[1:]], NAMES)
        self.assertEqual([c.role for c in children[1:]], [ROLE_BUTTONMENU] + [ROLE_PUSHBUTTON] * 3)
        self.assertEqual([c.action for c in children[1:]], ["Открыть"] + ["Нажать"] * 3)
        for c in children:
            self.assertTrue(c.state & STATE_FOCUSABLE, c.name)
            self.assertEqual(bool(c.state & STATE_HASPOPUP), c.role == ROLE_BUTTONMENU, c.name)
        self.assertEqual(focus, 0, "the window itself has the keyboard")
        self.assert_places(window, "at the start-up size")

        # Tab moves the focus to the icon, and the window says so.
        watch = self.watch()
        self.x.key("Tab")
        self.wait_event(watch, "focus 1")
        children, focus = self.read()
        self.assertEqual(focus, 1)
        self.assertTrue(children[1].state & STATE_FOCUSED)
        self.assertFalse(children[0].state & STATE_FOCUSED)

        # The default action of maximize is its click: maximized, it says restore.
        self.client("do", "3")
        self.x.wait_geometry(window, self.session.display.work_area())
        self.wait_bitmap(window, "max_c.bmp", self.buttons(self.x.info(window).width)["max"])
        children = self.assert_places(window, "maximized")
        self.assertEqual(children[3].name, "Восстановить")
        self.wait_event(watch, "name 3 Восстановить")
        self.client("do", "3")
        self.x.wait_geometry(window, self.reference().geometry)
        self.assertEqual(self.assert_places(window, "restored")[3].name, "Развернуть")

    def test_the_icon_opens_its_menu_at_the_icon_and_close_ends_the_program(self):
        app, window = self.start()
        info = self.x.info(window)
        before = set(self.x.windows_of(app.pid))
        self.client("do", "1")
        menu = wait_until(lambda: set(self.x.windows_of(app.pid)) - before, 10,
                          what="the popup menu's window").pop()
        where = self.x.info(menu)
        self.assertEqual((where.x, where.y), (info.x + 8, info.y + 3 + 17), "below the icon")
        wait_until(lambda: self.window_image(window).pixel(0, 100) == LIGHT_BLUE, 10,
                   what="the passive look's light-blue edges")
        self.x.key("Escape")
        wait_until(lambda: self.window_image(window).pixel(0, 100) == EDGE_GREY, 10,
                   what="the grey edges after the menu")
        self.client("do", "4")
        self.assertEqual(app.wait_exit(15), 0)

    # --- The events the window raises, as a screen reader's hook gets them.
    def watch(self, ms=20000):
        out = os.path.join(self.session.workdir, f"events-{time.monotonic_ns()}.txt")
        with open(out, "wb") as sink:
            proc = subprocess.Popen(["wine", CLIENT, CAPTION, "watch", str(ms)],
                                    env=self.client_env(), stdout=sink,
                                    stderr=subprocess.DEVNULL)
        self.addCleanup(proc.kill)
        self.wait_event(out, "watching")
        return out

    def wait_event(self, path, line):
        def seen():
            with open(path, "rb") as f:
                lines = f.read().decode("utf-8", errors="replace").replace("\r", "").split("\n")
            return line in lines
        wait_until(seen, 10, interval=0.05, what=f"the event {line!r}")


if __name__ == "__main__":
    main()
