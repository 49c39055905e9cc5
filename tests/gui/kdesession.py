"""Headless KWin 5.27 on Wayland with its portal (tests/desktops/kde-session.sh), for a test class:
outputs of one size side by side, the first one primary; a virtual pointer and keyboard through KWin's
fake-input protocol; the pointer, which KWin draws into the portal's picture."""

import os
import shutil
import sys

from desktopsession import DESKTOPS, DesktopSession

sys.path.insert(0, DESKTOPS)

TOOLS = ["kwin_wayland", "gdbus", "dbus-run-session", "dbus-daemon", "dbus-update-activation-environment",
         "/usr/libexec/xdg-desktop-portal", "/usr/lib/x86_64-linux-gnu/libexec/xdg-desktop-portal-kde"]
# The pointer's picture: its hot spot is its top-left corner, and it stays within this square.
POINTER_SIZE = 32


def missing_tools():
    return [tool for tool in TOOLS if not (shutil.which(tool) or os.access(tool, os.X_OK))]


class KdeSession(DesktopSession):
    SCRIPT = "kde-session.sh"

    def __init__(self, width=1280, height=800, outputs=1):
        super().__init__("--size", f"{width}x{height}", "--outputs", str(outputs), "--fake-input")
        self.width, self.height, self.outputs = width, height, outputs
        self._input = None

    def monitors(self):
        """The outputs as (x, y, width, height, primary)."""
        return [(n * self.width, 0, self.width, self.height, n == 0) for n in range(self.outputs)]

    def input(self):
        if self._input is None:
            from kwin_input import FakeInput
            self._input = FakeInput(os.path.join(self.variables["XDG_RUNTIME_DIR"], self.variables["WAYLAND_DISPLAY"]))
        return self._input

    @staticmethod
    def changing_parts(pointer_spots):
        """The pointer's picture wherever it stood."""
        return [(x - 2, y - 2, x + POINTER_SIZE, y + POINTER_SIZE) for x, y in pointer_spots]

    def close(self):
        if self._input is not None:
            self._input.close()
            self._input = None
        super().close()
