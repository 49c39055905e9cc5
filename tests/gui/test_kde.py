"""Captures in a real headless KWin 5.27 desktop (tests/desktops/kde-session.sh), the program on
Wayland: every capture goes through KDE's Screenshot portal and must equal the desktop's own picture of
the output, outside the pointer, which KWin draws into it; regions are chosen with the pointer and keys
of KWin's fake-input protocol. Run as root (as CI does), the test runs as an unprivileged user of its
own."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from desktopcases import OneOutputCases, TwoOutputsCases  # noqa: E402
from desktoptest import DesktopCaptureTest, main  # noqa: E402
from kdesession import KdeSession, missing_tools  # noqa: E402

USER = "grabora-kde"


class OneOutputTest(OneOutputCases, DesktopCaptureTest):
    @classmethod
    def setUpClass(cls):
        cls.start_session(KdeSession())


class TwoOutputsTest(TwoOutputsCases, DesktopCaptureTest):
    @classmethod
    def setUpClass(cls):
        cls.start_session(KdeSession(outputs=2))


if __name__ == "__main__":
    sys.exit(main(__file__, USER, missing_tools(), ["kdesession.py"]))
