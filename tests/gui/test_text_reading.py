"""Reading text from the picture in the real program under a private X server: "Redact text" covers
the e-mail address it reads with a redaction mark that reaches the clipboard and the exported file and
goes again with undo, an expression that does not compile gets a message; "Copy Text", of the whole
picture or of a dragged area, puts the corrected text on the clipboard. GRABORA_EXECUTABLE names the
program; GRABORA_SCREENSHOT_DIR, when set, keeps the screenshots for a person to look at."""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import XSession, find_on_screen, message_boxes, run_tests, wait_for  # noqa: E402

try:
    from PIL import Image, ImageDraw, ImageFont
except ImportError:  # the tests say so and skip
    Image = None

EXECUTABLE = os.environ.get("GRABORA_EXECUTABLE", "")
MISSING = [tool for tool in ("Xvfb", "icewm", "xdotool", "xclip", "import") if not shutil.which(tool)]
FONT = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
# Reading the picture takes a second or two; under load much longer.
READING = 90
LEFT, FIRST_LINE, SECOND_LINE = 12, 10, 40
FIRST, BEFORE, ADDRESS, AFTER = "Order 730215 shipped", "Write to ", "dana@example.com", " now"
SECOND = BEFORE + ADDRESS + AFTER


def text_picture(path):
    """Two lines of black text on white; returns the picture and the box of the address's ink."""
    font = ImageFont.truetype(FONT, 16)
    picture = Image.new("RGB", (340, 70), "white")
    draw = ImageDraw.Draw(picture)
    draw.text((LEFT, FIRST_LINE), FIRST, fill="black", font=font)
    draw.text((LEFT, SECOND_LINE), SECOND, fill="black", font=font)
    picture.save(path)
    return picture, draw.textbbox((LEFT + draw.textlength(BEFORE, font=font), SECOND_LINE), ADDRESS, font=font)


@unittest.skipUnless(os.path.isfile(EXECUTABLE), "GRABORA_EXECUTABLE does not name the built program")
@unittest.skipIf(MISSING, f"missing tools: {MISSING}")
@unittest.skipIf(Image is None or not os.path.exists(FONT), "Pillow or Liberation Sans is missing")
class TextReadingTest(unittest.TestCase):
    def setUp(self):
        self.x = XSession(1280, 800)
        self.x.__enter__()
        self.addCleanup(self.x.close)
        self.files = tempfile.TemporaryDirectory(prefix="grabora-text-")
        self.addCleanup(self.files.cleanup)
        self.shots = os.environ.get("GRABORA_SCREENSHOT_DIR", self.files.name)
        home = self.x.home.name
        self.message_log = os.path.join(home, "messages.jsonl")
        settings = os.path.join(home, "config", "Grabora", "Grabora.conf")
        os.makedirs(os.path.dirname(settings))
        with open(settings, "w", encoding="utf-8") as f:
            f.write("[Send]\nClipboard=1\nDisk=0\n")
        self.program = self.x.spawn([EXECUTABLE],
                                    env=self.x.program_env(GRABORA_HOME=home, GRABORA_MESSAGE_LOG=self.message_log,
                                                           OMP_THREAD_LIMIT="1"))
        self.window = self.x.wait_for_window("Grabora")
        self.source = os.path.join(self.files.name, "picture.png")
        self.plain, self.address = text_picture(self.source)
        self.paste_picture()

    # -- helpers ---------------------------------------------------------------------------
    def screen(self, name):
        return Image.open(self.x.screenshot(os.path.join(self.shots, name + ".png"))).convert("RGB")

    def paste_picture(self):
        """The picture pasted from another program; the program puts it back on the clipboard."""
        owner = self.x.paste_png(self.source, self.window)
        wait_for(lambda: owner.poll() is not None, 20, "the other program to lose the clipboard")
        self.origin = wait_for(lambda: find_on_screen(self.screen("pasted"), self.plain), 20,
                               "the pasted picture in the view")

    def clipboard_text(self):
        return self.x.run(["xclip", "-selection", "clipboard", "-o"], timeout=10).stdout

    def copy_from_text_window(self, correction):
        """Waits for the window with the text read, adds the correction at its end and copies it."""
        shown = self.x.wait_for_window("识别出的文字", READING)
        self.x.activate(shown)
        self.x.key("ctrl+End")
        self.x.run(["xdotool", "type", "--delay", "20", correction], check=True)
        self.x.key("alt+c")
        wait_for(lambda: not self.x.windows_named("识别出的文字"), 20, "the text window to close")

    def open_redact_dialog(self):
        self.x.activate(self.window)
        self.x.key("alt+t", "d")
        self.x.activate(self.x.wait_for_window("涂黑文字"))

    def messages(self):
        return message_boxes(self.message_log)

    # -- the tests -------------------------------------------------------------------------
    def test_redact_text_covers_the_address_in_one_step_that_undo_takes_away(self):
        self.open_redact_dialog()
        # An expression of one's own that does not compile: a message, and the dialog stays. Tab
        # leads from the chosen pattern to the expression's field; typing there chooses it.
        self.x.key("Tab")
        self.x.run(["xdotool", "type", "--delay", "20", "(ab"], check=True)
        self.x.key("Return")
        wait_for(lambda: self.messages(), 20, "the message about the expression")
        self.assertIn("(ab", self.messages()[0])
        self.assertTrue(self.x.windows_named("涂黑文字"), "the dialog stays open")
        self.x.key("Escape")
        wait_for(lambda: not self.x.windows_named("涂黑文字"), 20, "the dialog to close")

        # E-mail addresses are the first choice.
        self.open_redact_dialog()
        self.x.key("Return")
        redacted = wait_for(lambda: (lambda p: p if p is not None and p.size == self.plain.size and
                                     p.tobytes() != self.plain.tobytes() else None)(self.x.clipboard_picture()),
                            READING, "the redacted picture on the clipboard")
        left, top, right, bottom = self.address
        covered = redacted.crop((left, top, right, bottom))
        self.assertEqual(covered.getcolors(), [(covered.width * covered.height, (0, 0, 0))],
                         "the address's ink is all under black")
        first_line = (0, 0, self.plain.width, SECOND_LINE - 4)
        self.assertEqual(redacted.crop(first_line).tobytes(), self.plain.crop(first_line).tobytes(),
                         "the line without an address is as it was")

        # The exported file holds the same picture. The type list follows the name field; its
        # second entry is PNG-24.
        exported = os.path.join(self.files.name, "exported.png")
        self.x.activate(self.window)
        self.x.key("ctrl+s")
        self.x.activate(self.x.wait_for_window("将文件导出为"))
        self.x.run(["xdotool", "type", "--delay", "20", exported], check=True)
        self.x.key("Tab", "Down", "Return")
        wait_for(lambda: os.path.exists(exported) and os.path.getsize(exported) > 0, 20, "the exported file")
        wait_for(lambda: not self.x.windows_named("将文件导出为"), 20, "the export dialog to close")
        with Image.open(exported) as written:
            self.assertEqual(written.convert("RGB").tobytes(), redacted.tobytes())

        self.x.activate(self.window)
        self.x.key("ctrl+z")
        wait_for(lambda: (lambda p: p is not None and p.tobytes() == self.plain.tobytes())(
            self.x.clipboard_picture()), 30, "the picture without the redaction after undo")
        self.assertEqual(len(self.messages()), 1, f"no other message: {self.messages()!r}")

    def test_copy_text_puts_the_corrected_text_of_the_picture_or_of_a_dragged_area_on_the_clipboard(self):
        self.x.activate(self.window)
        self.x.key("alt+t", "x")
        self.copy_from_text_window("!")
        wait_for(lambda: self.clipboard_text() == f"{FIRST}\n{SECOND}!", 20,
                 f"the whole picture's text on the clipboard (it holds {self.clipboard_text()!r})")

        # The area: the second line, dragged from above its left end to below its right one.
        self.x.activate(self.window)
        self.x.key("alt+t", "g")
        x0, y0 = self.origin
        start = (x0 + LEFT - 6, y0 + SECOND_LINE - 6)
        end = (x0 + self.plain.width - 4, y0 + self.plain.height - 2)
        self.x.run(["xdotool", "mousemove", "--sync", *map(str, start), "mousedown", "1",
                    "mousemove", "--sync", str((start[0] + end[0]) // 2), str((start[1] + end[1]) // 2),
                    "mousemove", "--sync", *map(str, end), "mouseup", "1"], check=True)
        self.copy_from_text_window("?")
        wait_for(lambda: self.clipboard_text() == f"{SECOND}?", 20,
                 f"the area's text on the clipboard (it holds {self.clipboard_text()!r})")
        self.assertEqual(self.messages(), [], "the program showed no message")


if __name__ == "__main__":
    run_tests()
