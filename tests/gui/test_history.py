"""The capture history in the real program under a private X server and a private session bus: two
full-screen captures (a red panel on the screen for the first, a blue one for the second) are both
kept; the History window opens the first again or pins it to the screen, its picture is exported as it was auto-saved, an
option changed afterwards shows in the next export and reaches the entry, and neither the clipboard
(the second capture) nor the auto-saved files change. Run under dbus-run-session.
GRABORA_EXECUTABLE and GRABORA_X_HELPER name the programs."""

import glob
import hashlib
import os
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessible import ACCESSIBLE_ENV, AccessibleProgram, missing_accessibility, pyatspi  # noqa: E402
from capture_session import EXECUTABLE, HELPER, CaptureSessionTest  # noqa: E402
from xsession import run_tests, wait_for  # noqa: E402

MISSING = [tool for tool in ("Xvfb", "icewm", "xdotool", "xclip", "xwininfo") if not shutil.which(tool)]
MISSING += missing_accessibility()
SETTINGS = "[Send]\nDisk=1\nClipboard=1\n[Auto]\nRestore=1\n[Settings]\nWait=50\n"
PANEL = (100, 100, 200, 150)


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


@unittest.skipUnless(os.path.isfile(EXECUTABLE), "GRABORA_EXECUTABLE does not name the built program")
@unittest.skipUnless(os.path.isfile(HELPER), "GRABORA_X_HELPER does not name the test helper")
@unittest.skipIf(MISSING, f"missing: {MISSING}")
class HistoryTest(AccessibleProgram, CaptureSessionTest):
    def setUp(self):
        super().setUp()
        self.shots = os.environ.get("GRABORA_SCREENSHOT_DIR")
        self.history = os.path.join(self.home, "data", "grabora", "history")
        self.write_settings(SETTINGS)
        self.launch(**ACCESSIBLE_ENV)
        self.wait_for_started()
        self.app = wait_for(self.find_application, 30, "the program in the accessibility tree")

    def entries(self):
        """The entries the history holds, oldest first."""
        return sorted(os.path.dirname(path) for path in glob.glob(os.path.join(self.history, "[0-9]*", "entry.txt")))

    def capture(self, n, colour):
        self.panel(*PANEL, colour)
        self.x.key("ctrl+alt+s")
        picture = self.wait_for_snap(n)
        wait_for(lambda: len(self.entries()) == n, 30, f"capture {n} in the history; messages: {self.messages()}")
        self.stop_helpers()
        self.helpers.clear()
        return picture

    def main_window(self):
        window = self.x.wait_for_window("Grabora")
        self.x.run(["xdotool", "windowactivate", "--sync", str(window)], check=True)
        return window

    def select_first_capture_in_the_window(self):
        """The History window from the File menu, the first of two captures selected: it lists the
        newest first, so that is one step down."""
        self.main_window()
        self.x.key("alt+f")
        self.x.key("h")
        self.x.activate(self.x.wait_for_window("截图历史"))
        self.x.key("Down")

    def export(self, path):
        """The picture in the view written through the export dialog as PNG-24."""
        self.main_window()
        self.x.key("ctrl+s")
        dialog = self.x.wait_for_window("将文件导出为")
        self.x.run(["xdotool", "windowactivate", "--sync", str(dialog)], check=True)
        self.x.run(["xdotool", "type", "--delay", "20", path], check=True)
        # The file type list follows the name field; its second entry is PNG-24.
        self.x.key("Tab")
        self.x.key("Down")
        self.x.key("Return")
        wait_for(lambda: self.load(path), 20, f"{path} written; messages: {self.messages()}")
        wait_for(lambda: not self.x.windows_named("将文件导出为"), 20, "the export dialog to close")
        return self.load(path)

    def test_the_first_capture_opened_again_exports_with_a_changed_option_and_nothing_else_moves(self):
        first = self.capture(1, "ff0000")
        self.assertEqual(first.getpixel((PANEL[0] + 10, PANEL[1] + 10)), (255, 0, 0))
        second = self.capture(2, "0000ff")
        self.assertEqual(second.getpixel((PANEL[0] + 10, PANEL[1] + 10)), (0, 0, 255))
        kept = {path: digest(path) for path in (self.snap(1), self.snap(2))}
        clipboard = wait_for(self.x.clipboard_picture, 20, "the second capture on the clipboard")
        self.assertEqual(clipboard.tobytes(), second.tobytes())

        self.select_first_capture_in_the_window()
        self.x.key("Return")
        self.x.key("Escape")
        wait_for(lambda: not self.x.windows_named("截图历史"), 20, "the history window to close")

        reopened = self.export(os.path.join(self.home, "reopened.png"))
        self.assertEqual(reopened.tobytes(), first.tobytes(), "the first capture as it was auto-saved")

        border = self.widget("添加边框", pyatspi.ROLE_CHECK_BOX)
        self.assertFalse(self.checked(border))
        self.click(border)
        wait_for(lambda: self.checked(border), 10, "the border box checked")
        first_entry = self.entries()[0]

        def entry_has_border():
            with open(os.path.join(first_entry, "options.txt"), encoding="utf-8") as f:
                return "Settings/Border=1\n" in f.read()
        wait_for(entry_has_border, 20, "the border in the first entry's options")
        bordered = self.export(os.path.join(self.home, "bordered.png"))
        self.assertEqual(bordered.size, first.size)
        self.assertEqual(bordered.getpixel((0, 0)), (0, 0, 0), "the border drawn")
        self.assertEqual(bordered.getpixel((PANEL[0] + 10, PANEL[1] + 10)), (255, 0, 0), "the first capture")
        self.assertNotEqual(bordered.tobytes(), reopened.tobytes())

        self.assertEqual(self.x.clipboard_picture().tobytes(), second.tobytes(), "the clipboard kept")
        self.assertEqual({path: digest(path) for path in kept}, kept, "the auto-saved files kept")
        self.assertFalse(os.path.exists(self.snap(3)), "nothing auto-saved")
        self.assertEqual(len(self.entries()), 2)
        self.assertEqual(self.messages(), [])


    def test_a_kept_capture_is_pinned_from_the_window_without_opening_it(self):
        first = self.capture(1, "ff0000")
        self.capture(2, "0000ff")
        self.select_first_capture_in_the_window()
        self.x.key("alt+p")
        pin = wait_for(lambda: self.x.windows_named("钉图"), 20, "the pin of the first capture")[0]
        info = self.x.run(["xwininfo", "-id", str(pin)], check=True).stdout
        size = tuple(int(line.split(":")[1]) for line in info.splitlines()
                     if line.strip().startswith(("Width:", "Height:")))
        self.assertEqual(size, first.size)
        # The whole screen's capture pinned covers the screen: its red panel shows over the rest.
        wait_for(lambda: self.screen().getpixel((PANEL[0] + 10, PANEL[1] + 10)) == (255, 0, 0), 20,
                 "the first capture shown in the pin")
        self.assertFalse(os.path.exists(self.snap(3)), "nothing auto-saved")
        self.assertEqual(self.messages(), [])


if __name__ == "__main__":
    run_tests()
