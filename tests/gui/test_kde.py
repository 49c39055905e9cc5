"""Captures in a real headless KWin 5.27 desktop (tests/desktops/kde-session.sh), the program on
Wayland: every capture goes through KDE's Screenshot portal and must equal the desktop's own picture of
the output, outside the pointer, which KWin draws into it. KWin offers this test no way to type or
click (its fake-input protocol has no client on Debian 12), so the overlay is tested as far as it goes
without input: it opens and SIGTERM ends it without a picture. Run as root (as CI does), the test runs
as an unprivileged user of its own."""

import os
import signal
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from desktoptest import DesktopCaptureTest, differing_outside, main  # noqa: E402
from kdesession import KdeSession, missing_tools  # noqa: E402

USER = "grabora-kde"


class OneOutputTest(DesktopCaptureTest):
    @classmethod
    def setUpClass(cls):
        cls.start_session(KdeSession())

    def holes(self):
        return [self.session.pointer()]

    def test_full_screen_at_the_first_start_equals_the_desktop_picture(self):
        desktop = self.session.screenshot()
        self.start("--full")
        self.assertShows(self.snap(1), [desktop], self.holes())

    def test_full_screen_from_a_second_process_leaves_the_main_window_out(self):
        desktop = self.session.screenshot()
        self.start()
        shown = self.screen_changes(desktop, "the main window on the screen", self.holes())
        self.action("--full")
        picture = self.snap(1)
        self.assertShows(picture, [desktop], self.holes(), "the capture shows the desktop without the main window")
        self.assertGreater(differing_outside(picture, shown, self.holes()), 10000, "the main window showed")

    def test_sigterm_during_the_overlay_writes_no_picture(self):
        self.start()
        self.wait_for_main_window()
        self.open_overlay()
        self.program.send_signal(signal.SIGTERM)
        self.assertEqual(self.program.wait(30), 0, self.diagnosis())
        self.assertEqual(self.snaps(), [], self.diagnosis())


class TwoOutputsTest(DesktopCaptureTest):
    """Two outputs side by side: the portal pictures both in one."""

    @classmethod
    def setUpClass(cls):
        cls.start_session(KdeSession(outputs=2))

    @unittest.expectedFailure  # the program expects the portal's picture to be the primary output alone
    def test_full_screen_takes_the_primary_output(self):
        desktop = self.session.screenshot()
        self.start("--full")
        picture = self.snap(1)
        self.assertEqual(picture.size, (self.session.width, self.session.height))
        self.assertShows(picture, [desktop.crop(self.session.output(0))], [self.session.pointer()])


if __name__ == "__main__":
    sys.exit(main(__file__, USER, missing_tools(), ["kdesession.py"]))
