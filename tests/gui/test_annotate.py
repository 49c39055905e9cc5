"""Stamps and the caption in the real program under a private X server: a shipped stamp chosen in
the picker and placed by a click lands on the picture centred on the click, the caption dialog
adds its strip below, and Ctrl+Z takes the stamp back while the caption stays. Every result is
read from the clipboard and compared with what the command-line tool makes of the same picture
with the same stamp, point and caption. GRABORA_EXECUTABLE names the program (the shipped stamps
lie in Accents beside it), GRABORA_CLI the command-line tool; GRABORA_SCREENSHOT_DIR, when set,
keeps the screenshots for a person to look at."""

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
SHIPPED_STAMPS = os.path.join(os.path.dirname(EXECUTABLE), "Accents")
MISSING = [tool for tool in ("Xvfb", "icewm", "xdotool", "xclip", "import") if not shutil.which(tool)]
# Arial, the default caption face, is seldom installed here; a face both the dialog's font list
# and the command-line tool find keeps the two drawings comparable.
FACE = "DejaVu Sans"
STAMP = "ring"
CAPTION = "Hello caption 42"
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


def test_picture(path, width, height):
    """Flat blocks of distinct colours, like a screenshot, none white or black."""
    picture = Image.new("RGB", (width, height))
    for y in range(height):
        for x in range(width):
            block = (x // 20) + 11 * (y // 20)
            picture.putpixel((x, y), (30 + (block * 53) % 190, 30 + (block * 97) % 190, 40 + (block * 31) % 150))
    picture.save(path)
    return path


@unittest.skipUnless(os.path.isfile(EXECUTABLE) and os.path.isfile(CLI),
                     "GRABORA_EXECUTABLE and GRABORA_CLI do not name the built programs")
@unittest.skipUnless(os.path.isfile(os.path.join(SHIPPED_STAMPS, STAMP + ".bmp")), "the shipped stamps are not built")
@unittest.skipIf(MISSING, f"missing tools: {MISSING}")
@unittest.skipIf(Image is None, "Pillow is missing")
class AnnotateTest(unittest.TestCase):
    def setUp(self):
        self.x = XSession()
        self.x.__enter__()
        self.addCleanup(self.x.close)
        self.files = tempfile.TemporaryDirectory(prefix="grabora-annotate-")
        self.addCleanup(self.files.cleanup)
        self.shots = os.environ.get("GRABORA_SCREENSHOT_DIR", self.files.name)
        home = self.x.home.name
        self.message_log = os.path.join(home, "messages.jsonl")
        stamps = os.path.join(home, "Accents")
        shutil.copytree(SHIPPED_STAMPS, stamps)
        self.stamp = os.path.join(stamps, STAMP + ".bmp")
        # The picker opens on the stored position; its list is sorted by full path.
        position = sorted(os.path.join(stamps, name) for name in os.listdir(stamps)
                          if name.endswith(".bmp")).index(self.stamp)
        settings = os.path.join(home, "config", "Grabora", "Grabora.conf")
        os.makedirs(os.path.dirname(settings))
        with open(settings, "w", encoding="utf-8") as f:
            f.write(f"[Send]\nClipboard=1\nDisk=0\n[Accent]\nselect={position}\n[Font]\nName={FACE}\n")
        self.program = self.x.spawn([EXECUTABLE],
                                    env=self.x.program_env(GRABORA_HOME=home, GRABORA_MESSAGE_LOG=self.message_log))
        self.window = self.x.wait_for_window("Grabora")
        self.x.activate(self.window)

    # -- helpers ---------------------------------------------------------------------------
    def file(self, name):
        return os.path.join(self.files.name, name)

    def expected(self, source, name, stamp=None, caption=None):
        """The picture as the command-line tool annotates it with the same core."""
        out = self.file(name + ".png")
        argv = [CLI, "process", source, "-o", out, "--format", "png24", "--set", "Clipboard=1", "--set", f"Name={FACE}"]
        if stamp:
            argv += ["--stamp", f"{stamp[0]},{stamp[1]},{self.stamp}"]
        if caption:
            argv += ["--caption", caption]
        subprocess.run(argv, check=True, capture_output=True, timeout=60)
        return Image.open(out).convert("RGB")


    def wait_for_clipboard(self, expected, what):
        """Waits until the clipboard holds exactly the expected pixels; on timeout says how it differs."""
        try:
            return wait_for(lambda: (lambda p: p if p is not None and p.tobytes() == expected.tobytes() and
                                     p.size == expected.size else None)(self.x.clipboard_picture()), 30, what)
        except Exception:
            actual = self.x.clipboard_picture()
            if actual is not None:
                actual.save(self.file("clipboard-at-failure.png"))
            self.fail(f"{what}: the clipboard holds {actual.size if actual else None}, expected {expected.size}; "
                      f"messages: {self.messages()!r}")

    def messages(self):
        return message_boxes(self.message_log)

    def screen(self, name):
        return Image.open(self.x.screenshot(os.path.join(self.shots, name + ".png"))).convert("RGB")


    def wait_until_shown(self, picture, name):
        return wait_for(lambda: find_on_screen(self.screen(name), picture), 20, f"the picture in the view ({name})")

    def tools_command(self, mnemonic, title):
        """A command of the Tools menu through its mnemonic; returns the dialog it opens."""
        self.x.activate(self.window)
        self.x.key("alt+t")
        self.x.key(mnemonic)
        dialog = self.x.wait_for_window(title)
        self.x.activate(dialog)
        return dialog

    def click_in_window(self, window, fx, fy):
        """Clicks at the fractions fx, fy of the window's width and height."""
        shape = dict(line.split("=") for line in
                     self.x.run(["xdotool", "getwindowgeometry", "--shell", str(window)], check=True).stdout.split())
        self.x.click(int(shape["X"]) + round(fx * int(shape["WIDTH"])), int(shape["Y"]) + round(fy * int(shape["HEIGHT"])))

    def paste(self, source):
        owner = self.x.paste_png(source, self.window)
        # The program's processed picture replaces the other program's on the clipboard.
        wait_for(lambda: owner.poll() is not None, 20, "the other program to lose the clipboard")

    # -- the test --------------------------------------------------------------------------
    def test_stamp_caption_and_undo_reach_the_clipboard(self):
        source = test_picture(self.file("picture.png"), 240, 160)
        point = (70, 60)
        plain = Image.open(source).convert("RGB")
        stamped = self.expected(source, "stamped", stamp=point)
        self.assertNotEqual(stamped.tobytes(), plain.tobytes(), "the stamp changes the picture")

        self.paste(source)
        self.wait_for_clipboard(plain, "the pasted picture on the clipboard")
        left, top = self.wait_until_shown(plain, "pasted")

        # The picker opens on the stored choice; "使用" is its default button.
        self.tools_command("a", "图案")
        self.screen("stamp-picker")
        self.x.key("Return")
        wait_for(lambda: not self.x.windows_named("图案"), 10, "the picker to close")
        self.x.click(left + point[0], top + point[1])
        self.wait_for_clipboard(stamped, "the stamped picture on the clipboard")
        self.wait_until_shown(stamped, "stamped")

        captioned = self.expected(source, "captioned", stamp=point, caption=CAPTION)
        self.assertGreater(captioned.height, stamped.height + 5)
        self.assertEqual(captioned.crop((0, 0, *stamped.size)).tobytes(), stamped.tobytes(), "the picture above the strip")
        strip = set(captioned.crop((0, stamped.height, captioned.width, captioned.height)).getdata())
        self.assertEqual(strip, {WHITE, BLACK}, "the strip holds the background and black text only")

        dialog = self.tools_command("e", "文字")
        self.x.run(["xdotool", "type", "--delay", "20", CAPTION], check=True)
        self.screen("caption-dialog")
        # Return types a new line in the text, so "确定" is clicked: its centre lies at (138, 173) of
        # the dialog's 340 x 186 dialog units.
        self.click_in_window(dialog, 138 / 340, 173 / 186)
        wait_for(lambda: not self.x.windows_named("文字"), 10, "the caption dialog to close")
        self.wait_for_clipboard(captioned, "the captioned picture on the clipboard")
        self.wait_until_shown(captioned, "captioned")

        # Undo takes the stamp back; the caption stays.
        self.x.activate(self.window)
        self.x.key("ctrl+z")
        self.wait_for_clipboard(self.expected(source, "undone", caption=CAPTION), "the picture without the stamp")
        self.assertEqual(self.messages(), [], "the program showed no message")


if __name__ == "__main__":
    run_tests()
