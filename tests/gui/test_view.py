"""The image view in the real program under a private X server: a picture opened through the
open dialog reaches the clipboard as the processed picture and is shown centred in the view;
a picture another program put on the clipboard is pasted with Ctrl+V. GRABORA_EXECUTABLE names
the program, GRABORA_CLI the command-line tool that computes the expected processed pictures."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import XSession, find_on_screen, message_boxes, run_tests, wait_for  # noqa: E402

try:
    from PIL import Image
except ImportError:  # the tests say so and skip
    Image = None

EXECUTABLE = os.environ.get("GRABORA_EXECUTABLE", "")
CLI = os.environ.get("GRABORA_CLI", "")
MISSING = [tool for tool in ("Xvfb", "icewm", "xdotool", "xclip", "import") if not shutil.which(tool)]
SURROUND = (0xD0, 0xD0, 0xD0)
# Processing that changes the picture (a drop shadow grows it), so the clipboard must hold the
# processed result and not the file as read.
SETTINGS = "[Send]\nClipboard=1\n[Settings]\nShadow=1\n"


def test_picture(path, width, height, seed):
    """Flat blocks of distinct colours, like a screenshot; no colour is the view's grey."""
    picture = Image.new("RGB", (width, height))
    for y in range(height):
        for x in range(width):
            block = (x // 20) + 7 * (y // 20) + seed
            picture.putpixel((x, y), ((block * 53) % 200, (block * 97) % 256, 40 + (block * 31) % 150))
    picture.save(path)
    return path


@unittest.skipUnless(os.path.isfile(EXECUTABLE) and os.path.isfile(CLI),
                     "GRABORA_EXECUTABLE and GRABORA_CLI do not name the built programs")
@unittest.skipIf(MISSING, f"missing tools: {MISSING}")
@unittest.skipIf(Image is None, "Pillow is missing")
class ImageViewTest(unittest.TestCase):
    def setUp(self):
        self.x = XSession()
        self.x.__enter__()
        self.addCleanup(self.x.close)
        self.files = tempfile.TemporaryDirectory(prefix="grabora-view-")
        self.addCleanup(self.files.cleanup)
        self.message_log = os.path.join(self.x.home.name, "messages.jsonl")
        settings = os.path.join(self.x.home.name, "config", "Grabora", "Grabora.conf")
        os.makedirs(os.path.dirname(settings))
        with open(settings, "w", encoding="utf-8") as f:
            f.write(SETTINGS)
        self.program = self.x.spawn([EXECUTABLE], env=self.x.program_env(GRABORA_HOME=self.x.home.name,
                                                                         GRABORA_MESSAGE_LOG=self.message_log))
        self.window = self.x.wait_for_window("Grabora")
        self.x.run(["xdotool", "windowactivate", "--sync", str(self.window)], check=True)

    def file(self, name):
        return os.path.join(self.files.name, name)

    def processed(self, source):
        """The picture as the program's processing makes it, through the command-line tool."""
        out = self.file("expected-" + os.path.basename(source))
        subprocess.run([CLI, "process", source, "-o", out, "--format", "png24", "--set", "Clipboard=1",
                        "--set", "Shadow=1"], check=True, capture_output=True, timeout=60)
        return Image.open(out).convert("RGB")


    def wait_for_clipboard(self, size):
        return wait_for(lambda: (lambda p: p if p is not None and p.size == size else None)(self.x.clipboard_picture()),
                        30, f"a {size[0]}x{size[1]} picture on the clipboard")

    def open_through_dialog(self, path):
        self.x.key("alt+f")
        self.x.key("o")
        dialog = self.x.wait_for_window("载入图像")
        self.x.run(["xdotool", "windowactivate", "--sync", str(dialog)], check=True)
        self.x.run(["xdotool", "type", "--delay", "20", path], check=True)
        self.x.key("Return")
        wait_for(lambda: not self.x.windows_named("载入图像"), 20, "the open dialog to close")

    def assert_no_messages(self):
        self.assertEqual(message_boxes(self.message_log), [], "the program showed a message")

    def assert_same_pixels(self, actual, expected):
        self.assertEqual(actual.size, expected.size)
        self.assertEqual(actual.tobytes(), expected.tobytes(), "pixels differ")


    def grey_run(self, screen, x, y, step):
        """How many view-grey pixels follow (x, y) along the row in the direction of step."""
        count = 0
        x += step
        while 0 <= x < screen.width and screen.getpixel((x, y)) == SURROUND:
            count += 1
            x += step
        return count

    def test_opened_picture_goes_to_the_clipboard_processed_and_shows_centred(self):
        source = test_picture(self.file("opened.png"), 160, 100, 1)
        expected = self.processed(source)
        self.assertNotEqual(expected.size, (160, 100))
        self.open_through_dialog(source)

        self.assert_same_pixels(self.wait_for_clipboard(expected.size), expected)

        # GRABORA_SCREENSHOT_DIR keeps the last screenshot for a person to look at.
        shot = os.path.join(os.environ.get("GRABORA_SCREENSHOT_DIR", self.files.name), "view.png")

        def shown():
            screen = Image.open(self.x.screenshot(shot)).convert("RGB")
            corner = find_on_screen(screen, expected)
            return (screen, corner) if corner else None
        screen, (left, top) = wait_for(shown, 20, "the processed picture on the screen")
        # Centred across: as much of the view's grey left of the picture as right of it (the
        # halving may leave one pixel more on the right).
        middle = top + expected.height // 2
        before, after = self.grey_run(screen, left, middle, -1), self.grey_run(screen, left + expected.width - 1, middle, +1)
        self.assertGreater(before, 0)
        self.assertIn(after - before, (0, 1))
        self.assert_no_messages()

    def test_picture_from_another_program_is_pasted_with_ctrl_v(self):
        source = test_picture(self.file("pasted.png"), 120, 90, 5)
        expected = self.processed(source)
        with open(source, "rb") as f:
            owner = self.x.spawn(["xclip", "-selection", "clipboard", "-t", "image/png", "-i"], stdin=f)
        wait_for(lambda: "image/png" in self.x.clipboard_targets(), 10, "the other program to own the clipboard")

        self.x.run(["xdotool", "windowactivate", "--sync", str(self.window)], check=True)
        self.x.key("ctrl+v")
        # With Clipboard on, the pasted picture's processed result replaces it on the clipboard.
        self.assert_same_pixels(self.wait_for_clipboard(expected.size), expected)
        wait_for(lambda: owner.poll() is not None, 10, "the other program to lose the clipboard")
        self.assert_no_messages()


if __name__ == "__main__":
    run_tests()
