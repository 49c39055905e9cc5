"""Headless KWin 5.27 on Wayland with its portal (tests/desktops/kde-session.sh), for a test class:
outputs of one size side by side, the first one primary, and the pointer KWin draws into the portal's
picture."""

import os
import shutil

from desktopsession import DesktopSession

TOOLS = ["kwin_wayland", "gdbus", "dbus-run-session", "dbus-daemon", "dbus-update-activation-environment",
         "/usr/libexec/xdg-desktop-portal", "/usr/lib/x86_64-linux-gnu/libexec/xdg-desktop-portal-kde"]
# The pointer's picture: its hot spot is its top-left corner, and it stays within this square.
POINTER_SIZE = 32


def missing_tools():
    return [tool for tool in TOOLS if not (shutil.which(tool) or os.access(tool, os.X_OK))]


class KdeSession(DesktopSession):
    SCRIPT = "kde-session.sh"

    def __init__(self, width=1280, height=800, outputs=1):
        super().__init__("--size", f"{width}x{height}", "--outputs", str(outputs))
        self.width, self.height, self.outputs = width, height, outputs

    def output(self, n):
        """The n-th output's rectangle (left, top, right, bottom) on the desktop."""
        return (n * self.width, 0, (n + 1) * self.width, self.height)

    def pointer(self):
        """Where the pointer's picture may lie: KWin puts the pointer in the first output's middle, and
        nothing here moves it."""
        x, y = self.width // 2, self.height // 2
        return (x - 2, y - 2, x + POINTER_SIZE, y + POINTER_SIZE)
