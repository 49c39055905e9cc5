"""The mark editor in the real program under a private X server: marks drawn, selected, moved,
deleted and typed with the mouse and the keyboard, undone and redone, land on the picture exactly
as the command-line tool draws the same marks over the same picture. Every state is read from the
clipboard (Clipboard is on) and compared with the tool's result for the marks the gestures must
have made; the saved mark file applied by the tool to the raw picture gives the exported picture
byte for byte. GRABORA_EXECUTABLE names the program, GRABORA_CLI the command-line tool;
GRABORA_SCREENSHOT_DIR, when set, keeps the screenshots for a person to look at."""

import json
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
# A face both the program and the command-line tool find, so text marks draw the same.
FACE = "DejaVu Sans"
# The tool bar's first-start style: red, 3 pixels, outlined; text 24 pixels; steps 32 across.
RED = "#ff0000"
SCREEN_WIDTH, SCREEN_HEIGHT = 1280, 800


def test_picture(path, width, height):
    """Flat blocks of distinct colours, like a screenshot."""
    picture = Image.new("RGB", (width, height))
    for y in range(height):
        for x in range(width):
            block = (x // 20) + 13 * (y // 20)
            picture.putpixel((x, y), (30 + (block * 53) % 190, 30 + (block * 97) % 190, 40 + (block * 31) % 150))
    picture.save(path)
    return path


def rectangle(x, y, width, height):
    return {"type": "rectangle", "x": x, "y": y, "width": width, "height": height, "color": RED, "line": 3,
            "fill": False}


def arrow(start, end):
    return {"type": "arrow", "from": list(start), "to": list(end), "color": RED, "line": 3}


def step(at, number):
    return {"type": "step", "x": at[0], "y": at[1], "number": number, "color": RED, "size": 32}


def text(at, words):
    return {"type": "text", "x": at[0], "y": at[1], "text": words, "size": 24, "color": RED, "font": FACE}


@unittest.skipUnless(os.path.isfile(EXECUTABLE) and os.path.isfile(CLI),
                     "GRABORA_EXECUTABLE and GRABORA_CLI do not name the built programs")
@unittest.skipIf(MISSING, f"missing tools: {MISSING}")
@unittest.skipIf(Image is None, "Pillow is missing")
class MarkupTest(unittest.TestCase):
    def setUp(self):
        self.x = XSession(SCREEN_WIDTH, SCREEN_HEIGHT)
        self.x.__enter__()
        self.addCleanup(self.x.close)
        self.files = tempfile.TemporaryDirectory(prefix="grabora-markup-")
        self.addCleanup(self.files.cleanup)
        self.shots = os.environ.get("GRABORA_SCREENSHOT_DIR", self.files.name)
        home = self.x.home.name
        self.message_log = os.path.join(home, "messages.jsonl")
        settings = os.path.join(home, "config", "Grabora", "Grabora.conf")
        os.makedirs(os.path.dirname(settings))
        with open(settings, "w", encoding="utf-8") as f:
            f.write(f"[Send]\nClipboard=1\nDisk=0\n[Marks]\nFont={FACE}\n")
        self.program = self.x.spawn([EXECUTABLE],
                                    env=self.x.program_env(GRABORA_HOME=home, GRABORA_MESSAGE_LOG=self.message_log))
        self.window = self.x.wait_for_window("Grabora")
        self.x.activate(self.window)
        self.source = test_picture(self.file("picture.png"), 260, 180)
        self.plain = Image.open(self.source).convert("RGB")
        self.expected_count = 0

    # -- helpers ---------------------------------------------------------------------------
    def file(self, name):
        return os.path.join(self.files.name, name)

    def expected(self, items):
        """The picture with the marks as the command-line tool draws them."""
        self.expected_count += 1
        marks = self.file(f"expected-{self.expected_count}.json")
        with open(marks, "w", encoding="utf-8") as f:
            json.dump({"version": 1, "items": items}, f)
        out = self.file(f"expected-{self.expected_count}.png")
        subprocess.run([CLI, "process", self.source, "-o", out, "--format", "png24", "--set", "Clipboard=1",
                        "--markup", marks], check=True, capture_output=True, timeout=60)
        return Image.open(out).convert("RGB")

    def assert_clipboard_shows(self, items, what):
        """Waits until the clipboard holds the picture with exactly these marks."""
        expected = self.expected(items) if items else self.plain
        try:
            wait_for(lambda: (lambda p: p is not None and p.size == expected.size and
                              p.tobytes() == expected.tobytes())(self.x.clipboard_picture()), 30, what)
        except Exception:
            actual = self.x.clipboard_picture()
            if actual is not None:
                actual.save(self.file("clipboard-at-failure.png"))
            self.x.screenshot(os.path.join(self.shots, "markup-at-failure.png"))
            self.fail(f"{what}: the clipboard does not hold the expected picture; messages: {self.messages()!r}")

    def messages(self):
        return message_boxes(self.message_log)


    def screen(self, name):
        return Image.open(self.x.screenshot(os.path.join(self.shots, name + ".png"))).convert("RGB")

    def paste_picture(self):
        """The test picture pasted from another program; the view then has the keyboard focus.
        Returns where the picture's top-left pixel is on the screen."""
        owner = self.x.paste_png(self.source, self.window)
        wait_for(lambda: owner.poll() is not None, 20, "the other program to lose the clipboard")
        self.origin = wait_for(lambda: find_on_screen(self.screen("pasted"), self.plain), 20,
                               "the pasted picture in the view")
        # The settings panel has the focus at start; F6 moves it to the image view.
        self.x.key("F6")
        return self.origin

    def at(self, point):
        """A picture pixel's place on the screen."""
        return self.origin[0] + point[0], self.origin[1] + point[1]

    def drag(self, start, end):
        """A left-button drag between two picture pixels, through a point between them."""
        (x1, y1), (x2, y2) = self.at(start), self.at(end)
        self.x.run(["xdotool", "mousemove", "--sync", str(x1), str(y1), "mousedown", "1",
                    "mousemove", "--sync", str((x1 + x2) // 2), str((y1 + y2) // 2),
                    "mousemove", "--sync", str(x2), str(y2), "mouseup", "1"], check=True)

    def click(self, point):
        self.x.click(*self.at(point))

    def save_through_dialog(self, keys, title, path, *dialog_keys):
        """Runs the command on the keys, types the path into its file dialog and confirms it."""
        self.x.activate(self.window)
        self.x.key(*keys)
        dialog = self.x.wait_for_window(title)
        self.x.activate(dialog)
        self.x.run(["xdotool", "type", "--delay", "20", path], check=True)
        for key in dialog_keys:
            self.x.key(key)
        self.x.key("Return")
        wait_for(lambda: os.path.exists(path) and os.path.getsize(path) > 0, 20, f"{path} written")
        wait_for(lambda: not self.x.windows_named(title), 20, f"the dialog {title!r} to close")

    # -- the tests -------------------------------------------------------------------------
    def test_drawn_marks_undo_redo_and_the_saved_file_give_the_exported_picture(self):
        self.paste_picture()
        box = rectangle(30, 20, 100, 70)
        self.x.key("r")
        self.drag((30, 20), (130, 90))
        self.assert_clipboard_shows([box], "the rectangle")

        pointer = arrow((200, 150), (120, 60))
        self.x.key("a")
        self.drag((200, 150), (120, 60))
        self.assert_clipboard_shows([box, pointer], "the rectangle and the arrow")

        self.x.key("ctrl+z")
        self.assert_clipboard_shows([box], "the arrow undone")
        self.x.key("ctrl+y")
        self.assert_clipboard_shows([box, pointer], "the arrow redone")

        marks = self.file("marks.json")
        self.save_through_dialog(["alt+f", "k"], "保存标记文件", marks)
        with open(marks, encoding="utf-8") as f:
            self.assertEqual(json.load(f)["items"], [box, pointer])

        # The export dialog's file type list follows the name field; its second entry is PNG-24.
        exported = self.file("exported.png")
        self.save_through_dialog(["ctrl+s"], "将文件导出为", exported, "Tab", "Down")
        applied = self.file("applied.png")
        subprocess.run([CLI, "process", self.source, "-o", applied, "--format", "png24", "--markup", marks],
                       check=True, capture_output=True, timeout=60)
        # A PNG file holds the time it was written, so the pictures are compared, not the files.
        with Image.open(exported) as a, Image.open(applied) as b:
            self.assertEqual((a.size, a.mode), (b.size, b.mode))
            self.assertEqual(a.tobytes(), b.tobytes(), "the exported picture and the tool's differ")
        self.assertEqual(self.messages(), [], "the program showed no message")

    def test_a_selected_mark_is_moved_restacked_and_deleted(self):
        self.paste_picture()
        self.x.key("r")
        self.drag((40, 30), (140, 100))
        self.assert_clipboard_shows([rectangle(40, 30, 100, 70)], "the rectangle")

        # The select tool takes the rectangle by its left edge; the picture is not dragged out.
        self.x.key("v")
        self.drag((41, 60), (81, 90))
        moved = rectangle(80, 60, 100, 70)
        self.assert_clipboard_shows([moved], "the rectangle moved")

        # A pixelation over the rectangle's corner, selected and sent below it with PageDown.
        blocks = {"type": "pixelate", "x": 60, "y": 40, "width": 60, "height": 60, "block": 10}
        self.x.key("m")
        self.drag((60, 40), (120, 100))
        self.assert_clipboard_shows([moved, blocks], "the pixelation over the rectangle")
        self.x.key("v")
        self.click((70, 50))
        self.x.key("Next")
        self.assert_clipboard_shows([blocks, moved], "the pixelation under the rectangle")

        self.x.key("Delete")
        self.assert_clipboard_shows([moved], "the pixelation deleted")
        self.x.key("ctrl+z")
        self.assert_clipboard_shows([blocks, moved], "the deletion undone")
        self.assertEqual(self.messages(), [], "the program showed no message")

    def test_text_is_typed_in_place_and_steps_count_on(self):
        self.paste_picture()
        self.x.key("t")
        self.click((20, 30))
        self.x.run(["xdotool", "type", "--delay", "20", "Hi 42"], check=True)
        self.x.key("ctrl+Return")
        self.assert_clipboard_shows([text((20, 30), "Hi 42")], "the text")

        # A double-click with the select tool opens the text again, its cursor at the end.
        self.x.key("v")
        self.x.run(["xdotool", "mousemove", "--sync", *map(str, self.at((30, 40))), "click", "--repeat", "2", "1"],
                   check=True)
        self.x.run(["xdotool", "type", "--delay", "20", "!"], check=True)
        self.x.key("ctrl+Return")
        words = text((20, 30), "Hi 42!")
        self.assert_clipboard_shows([words], "the text edited")

        # Steps count on from the largest number there.
        self.x.key("n")
        self.click((150, 40))
        self.assert_clipboard_shows([words, step((150, 40), 1)], "the first step")
        self.click((200, 120))
        self.assert_clipboard_shows([words, step((150, 40), 1), step((200, 120), 2)], "the second step")
        self.assertEqual(self.messages(), [], "the program showed no message")

    def test_a_crop_is_undone_with_its_marks(self):
        self.paste_picture()
        self.x.key("r")
        self.drag((30, 20), (130, 90))
        marked = rectangle(30, 20, 100, 70)
        self.assert_clipboard_shows([marked], "the rectangle")

        # The crop overlay shows the raw capture centred on the screen, the pointer's mark held at
        # its top-left corner (so the check leaves that corner out); two clicks choose the part.
        self.x.run(["xdotool", "mousemove", "--sync", "5", "5"], check=True)
        self.x.key("alt+t", "c")
        left, top = (SCREEN_WIDTH - self.plain.width) // 2, (SCREEN_HEIGHT - self.plain.height) // 2
        inner = (30, 30, self.plain.width, self.plain.height)
        wait_for(lambda: self.screen("crop").crop((left + inner[0], top + inner[1], left + inner[2], top + inner[3]))
                 .tobytes() == self.plain.crop(inner).tobytes(), 20, "the raw capture in the crop overlay")
        self.x.click(left + 10, top + 10)
        self.x.click(left + 110, top + 80)
        cropped = self.plain.crop((10, 10, 110, 80))
        wait_for(lambda: (lambda p: p is not None and p.tobytes() == cropped.tobytes() and p.size == cropped.size)(
            self.x.clipboard_picture()), 30, "the cropped picture on the clipboard")

        # The overlay gives the keyboard back to the window it took it from: no click needed.
        self.x.key("ctrl+z")
        self.assert_clipboard_shows([marked], "the whole capture and its rectangle back")
        self.assertEqual(self.messages(), [], "the program showed no message")


if __name__ == "__main__":
    run_tests()
