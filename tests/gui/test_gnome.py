"""Captures in a real headless GNOME Shell 43 desktop (tests/desktops/gnome-session.sh), the program on
Wayland: every capture goes through GNOME's Screenshot portal and must equal the desktop's own picture
of the output; regions are chosen with the pointer and keys of Mutter's RemoteDesktop API; GNOME's
first-use question is answered both ways. Run as root (as CI does), the test runs as an unprivileged
user of its own."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from desktopcases import OneOutputCases, TwoOutputsCases  # noqa: E402
from desktoptest import DesktopCaptureTest, differing_outside, main  # noqa: E402
from gnomesession import GnomeSession, missing_tools  # noqa: E402
from xsession import wait_for  # noqa: E402

USER = "grabora-gnome"


class OneMonitorTest(OneOutputCases, DesktopCaptureTest):
    @classmethod
    def setUpClass(cls):
        cls.start_session(GnomeSession())


class TwoMonitorsTest(TwoOutputsCases, DesktopCaptureTest):
    """A smaller monitor beside the primary one: the strip below it is transparent in the portal's picture."""

    @classmethod
    def setUpClass(cls):
        cls.start_session(GnomeSession(monitors=("1280x800", "1024x768")))


class FirstScreenshotQuestionTest(DesktopCaptureTest):
    """Nothing granted: GNOME Shell asks "Allow Applications to Take Screenshots?" at the first screenshot
    of any program that has no app id, and keeps the answer. Deny has the keyboard focus."""

    @classmethod
    def setUpClass(cls):
        cls.start_session(GnomeSession(grant=False))

    def answer(self, *keys):
        wait_for(self.session.question_showing, 60, "GNOME Shell's question")
        self.session.input().keys(*keys)

    def test_deny_gives_a_message_and_allow_captures_from_then_on(self):
        self.start()
        self.wait_for_main_window()
        self.action("--full")
        self.answer("Return")
        self.assertEqual(len(self.wait_for_message()), 1, self.diagnosis())
        self.assertEqual(self.snaps(), [])
        os.remove(os.path.join(self.home, "messages.jsonl"))  # read: what follows must not add to it

        self.session.grant_screenshots(None)
        self.action("--full")
        self.answer("Tab", "Return")
        first = self.snap(1)
        self.action("--full")
        second = self.snap(2)
        self.assertFalse(self.session.question_showing(), "asked again")
        self.assertEqual(first.size, tuple(self.primary[2:4]))
        self.assertEqual(differing_outside(first, second, self.holes()), 0)


if __name__ == "__main__":
    sys.exit(main(__file__, USER, missing_tools(), ["gnomesession.py"]))
