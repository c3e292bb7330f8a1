"""Moving, resizing, maximizing and minimizing Tesk-Skin.exe under Wine: the
title-bar drag, the edges down to the minimum size, maximize and restore by
the button and by a double-click, and minimize and restore from outside the
program (the window manager standing in for the task bar)."""
from wine_e2e import MIN_SIZE, WineTestCase, main
from common.tesk_window_model import EdgeModel


class WindowTest(WineTestCase):
    def middle(self, window):
        info = self.x.info(window)
        return info.x + info.width // 2, info.y + info.height // 2

    def test_title_bar_drag_moves_the_window_step_by_step(self):
        app, window = self.start()
        x, y, w, h = self.x.info(window).rect
        start = (x + 60, y + 12)
        self.x.move_pointer(*start)
        self.x.press(1)
        for dx, dy in [(10 * i, 6 * i) for i in range(1, 9)] + [(80 - 9 * i, 48) for i in (1, 2)]:
            self.x.move_pointer(start[0] + dx, start[1] + dy)
            self.x.wait_geometry(window, (x + dx, y + dy, w, h))
        self.x.release(1)
        # Released: moving on leaves the window where it is.
        self.x.move_pointer(start[0] + 200, start[1] + 100)
        self.x.move_pointer(start[0] + 210, start[1] + 110)
        self.assertEqual(self.x.info(window).rect, (x + 62, y + 48, w, h))

    def test_edges_resize_down_to_the_minimum(self):
        cases = [
            # edge, press point in window pixels (from the far side), pointer step, steps
            ("right", (-1, 128), (-20, 0), 14),  # through the 4800-twip threshold
            ("bottom", (232, -3), (0, -10), 9),  # and the window moves up at the minimum
        ]
        for edge, (press_x, press_y), (dx, dy), steps in cases:
            with self.subTest(edge=edge):
                app, window = self.start()
                info = self.x.info(window)
                model = EdgeModel(info.rect)
                sx = info.x + (press_x if press_x >= 0 else info.width + press_x)
                sy = info.y + (press_y if press_y >= 0 else info.height + press_y)
                self.x.move_pointer(sx, sy)
                self.x.press(1)
                self.follow_edge(window, model, edge, (sx, sy), (dx, dy), steps)
                self.x.release(1)
                final = self.x.info(window)
                size = (final.width, final.height)
                self.assertEqual(size[0 if edge == "right" else 1],
                                 MIN_SIZE[0 if edge == "right" else 1])
                # The frame and the rounded shape follow the new size.
                ref = self.reference(size=size)
                ref.geometry = final.rect
                self.x.move_pointer(*self.middle(window))
                self.wait_frame(window, ref, what=f"the frame after the {edge} edge")
            app.stop()  # the next case must not see this window

    def test_maximize_and_restore_by_button_and_by_double_click(self):
        app, window = self.start()
        start = self.x.info(window).rect
        work_area = self.session.display.work_area()
        for how in ["button", "double-click"]:
            with self.subTest(how=how):
                for expected in [work_area, start]:
                    info = self.x.info(window)
                    if how == "button":
                        bx, by = self.buttons(info.width)["max"]
                        self.x.click(info.x + bx + 7, info.y + by + 8)
                    else:
                        self.x.double_click(info.x + 60, info.y + 12)
                    self.x.wait_geometry(window, expected)
                    if expected == work_area:
                        self.x.move_pointer(*self.middle(window))
                        self.wait_frame(window, self.reference(maximize=True),
                                        what="the maximized frame")

    def test_middle_press_on_the_title_bar_minimizes(self):
        app, window = self.start()
        info = self.x.info(window)
        self.x.move_pointer(info.x + 60, info.y + 12)
        self.x.press(2)
        self.x.release(2)
        self.wait_iconic(window, True)

    def test_minimize_by_button_and_restore_from_outside(self):
        app, window = self.start()
        start = self.x.info(window).rect
        bx, by = self.buttons(start[2])["min"]
        self.x.click(start[0] + bx + 7, start[1] + by + 8)
        self.wait_iconic(window, True)
        self.x.move_pointer(1, 1)  # off the window: no movement reaches it
        self.restore_from_outside(window)
        self.x.wait_geometry(window, start)
        # The button keeps its clicked image until the pointer comes back.
        self.wait_bitmap(window, "min_c.bmp", (bx, by))

    def test_a_maximized_window_minimized_from_outside_comes_back_maximized(self):
        app, window = self.start()
        info = self.x.info(window)
        start = info.rect
        bx, by = self.buttons(info.width)["max"]
        self.x.click(info.x + bx + 7, info.y + by + 8)
        work_area = self.session.display.work_area()
        self.x.wait_geometry(window, work_area)
        self.minimize_from_outside(window)
        self.restore_from_outside(window)
        self.x.wait_geometry(window, work_area)
        # Shown again (Wine has handled the restore) before the next click.
        self.wait_painted(window)
        # Still maximized for the program: the button restores the start size.
        info = self.x.info(window)
        bx, by = self.buttons(info.width)["max"]
        self.x.click(info.x + bx + 7, info.y + by + 8)
        self.x.wait_geometry(window, start)


if __name__ == "__main__":
    main()
