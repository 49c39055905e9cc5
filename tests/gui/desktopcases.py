"""The capture cases every desktop runs, against its session (cls.session: monitors(), input(),
changing_parts(), screenshot()): mixed into a DesktopCaptureTest of each desktop's test file."""

import signal
import unittest

from desktoptest import differing_outside


class OneOutputCases:
    def test_full_screen_at_the_first_start_equals_the_desktop_picture(self):
        desktop = self.session.screenshot()
        self.start("--full")
        self.assertShows(self.snap(1), desktop, self.holes())

    def test_full_screen_from_a_second_process_leaves_the_main_window_out(self):
        desktop = self.session.screenshot()
        # No capture delay: the program itself makes sure its window is off the screen first.
        self.start(wait=0)
        shown = self.screen_changes(desktop, "the main window on the screen", self.holes())
        self.action("--full")
        picture = self.snap(1)
        self.assertShows(picture, desktop, self.holes(), "the capture shows the desktop without the main window")
        self.assertGreater(differing_outside(picture, shown, self.holes()), 10000, "the main window showed")

    def test_region_by_pointer_and_keys_gives_the_exact_rectangle(self):
        desktop = self.session.screenshot()
        self.start()
        self.wait_for_main_window()
        self.open_overlay()
        self.choose_region(300, 200, 520, 330)
        picture = self.snap(1)
        self.assertEqual(picture.size, (220, 130))
        self.assertShows(picture, desktop.crop((300, 200, 520, 330)))

    def test_escape_and_sigterm_during_the_overlay_write_no_picture(self):
        desktop = self.session.screenshot()
        self.start()
        shown = self.screen_changes(desktop, "the main window on the screen", self.holes())
        self.open_overlay()
        self.session.input().keys("Escape")
        self.overlay_closed(desktop, shown)
        self.open_overlay()
        self.program.send_signal(signal.SIGTERM)
        self.assertEqual(self.program.wait(30), 0, self.diagnosis())
        self.assertEqual(self.snaps(), [], self.diagnosis())


class TwoOutputsCases:
    """The primary output on the left, a second one beside it: the portal pictures the whole desktop."""

    def second(self):
        return next(m for m in self.session.monitors() if not m[4])

    @staticmethod
    def box(monitor):
        x, y, width, height, _primary = monitor
        return (x, y, x + width, y + height)

    def test_full_screen_takes_the_primary_output(self):
        desktop = self.session.screenshot()
        self.start("--full")
        picture = self.snap(1)
        self.assertEqual(picture.size, tuple(self.primary[2:4]))
        self.assertShows(picture, desktop.crop(self.box(self.primary)), self.holes())

    def test_regions_on_the_second_output_and_across_both(self):
        desktop = self.session.screenshot()
        self.start()
        self.screen_changes(desktop, "the main window on the screen", self.holes())
        x = self.second()[0]
        for n, (left, top, right, bottom) in enumerate([(x + 100, 150, x + 400, 350), (x - 150, 300, x + 150, 420)], 1):
            with self.subTest(region=(left, top, right, bottom)):
                self.open_overlay()
                self.choose_region(left, top, right, bottom)
                picture = self.snap(n)
                self.assertEqual(picture.size, (right - left, bottom - top))
                self.assertShows(picture, desktop.crop((left, top, right, bottom)))
                # The capture was saved once the overlay had gone; the desktop may place the main
                # window, shown again, on the other output.
