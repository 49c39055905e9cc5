"""Pictures pinned to the screen in the real program under a private X server with icewm: a pin
shows the finished picture at its own pixels above the other windows, where the capture was taken
or centred on the screen; it moves with a left-button drag, zooms about the pointer with the wheel,
turns translucent with Ctrl+wheel, copies its picture with Ctrl+C and closes with Escape. Several
pins live side by side, and closing the last one leaves the program running. GRABORA_EXECUTABLE
names the program, GRABORA_CLI the command-line tool that computes the finished pictures."""

import math
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_view import test_picture  # noqa: E402
from xsession import XSession, find_on_screen, message_boxes, message_log, run_tests, wait_for  # noqa: E402

try:
    from PIL import Image
except ImportError:  # the tests say so and skip
    Image = None

EXECUTABLE = os.environ.get("GRABORA_EXECUTABLE", "")
CLI = os.environ.get("GRABORA_CLI", "")
MISSING = [tool for tool in ("Xvfb", "icewm", "xdotool", "xclip", "xprop", "xwininfo", "import")
           if not shutil.which(tool)]
WIDTH, HEIGHT = 1280, 800
PIN_TITLE = "钉图"
# A drop shadow grows the picture, so a pin of the picture as it was read would differ from the
# finished one. The clipboard gets the picture only from the pin's Ctrl+C.
SETTINGS = "[Send]\nClipboard=0\n[Settings]\nShadow=1\n"


@unittest.skipUnless(os.path.isfile(EXECUTABLE) and os.path.isfile(CLI),
                     "GRABORA_EXECUTABLE and GRABORA_CLI do not name the built programs")
@unittest.skipIf(MISSING, f"missing tools: {MISSING}")
@unittest.skipIf(Image is None, "Pillow is missing")
class PinTest(unittest.TestCase):
    def setUp(self):
        self.x = XSession(WIDTH, HEIGHT)
        self.x.__enter__()
        self.addCleanup(self.x.close)
        self.files = tempfile.TemporaryDirectory(prefix="grabora-pins-")
        self.addCleanup(self.files.cleanup)
        self.message_log = os.path.join(self.x.home.name, "messages.jsonl")
        settings = os.path.join(self.x.home.name, "config", "Grabora", "Grabora.conf")
        os.makedirs(os.path.dirname(settings))
        with open(settings, "w", encoding="utf-8") as f:
            f.write(SETTINGS)
        self.program = self.x.spawn([EXECUTABLE], env=self.x.program_env(GRABORA_HOME=self.x.home.name,
                                                                         GRABORA_MESSAGE_LOG=self.message_log))
        self.window = self.x.wait_for_window("Grabora")
        self.x.activate(self.window)

    # -- helpers ---------------------------------------------------------------------
    def file(self, name):
        return os.path.join(self.files.name, name)

    def finished(self, source):
        """The picture as the program's processing finishes it, through the command-line tool."""
        out = self.file("expected-" + os.path.basename(source))
        subprocess.run([CLI, "process", source, "-o", out, "--format", "png24", "--set", "Shadow=1"],
                       check=True, capture_output=True, timeout=60)
        return Image.open(out).convert("RGB")

    def screen(self):
        shot = os.path.join(os.environ.get("GRABORA_SCREENSHOT_DIR", self.files.name), "pins.png")
        return Image.open(self.x.screenshot(shot)).convert("RGB")

    def shown_at(self, picture):
        """Where the whole picture is on the screen, once it is."""
        return wait_for(lambda: find_on_screen(self.screen(), picture), 20, "the picture on the screen")

    def paste(self, source, expected):
        """The source goes in through the clipboard and is finished; the view then shows it."""
        self.x.paste_png(source, self.window)
        self.shown_at(expected)

    def pins(self):
        return self.x.windows_named(PIN_TITLE)

    def pin(self, count=1):
        """Ctrl+T in the main window; the newest pin once `count` are open."""
        before = set(self.pins())
        self.x.activate(self.window)
        self.x.key("ctrl+t")
        new = wait_for(lambda: set(self.pins()) - before, 20, "a new pin")
        self.assertEqual(len(self.pins()), count)
        return new.pop()

    def geometry(self, window):
        """(x, y, width, height) of a window on the root."""
        info = self.x.run(["xwininfo", "-id", str(window)], check=True).stdout
        values = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def wait_for_geometry(self, window, check, what):
        return wait_for(lambda: (lambda g: g if check(g) else None)(self.geometry(window)), 20, what)

    def window_property(self, window, name):
        return self.x.run(["xprop", "-id", str(window), name]).stdout

    def overlay_shown(self):
        """Whether the program's capture overlay covers the screen (no window manager frames it)."""
        for line in self.x.run(["xwininfo", "-root", "-children"]).stdout.splitlines():
            words = line.split()
            if words and words[0].startswith("0x") and f" {WIDTH}x{HEIGHT}+0+0 " in line and '"Grabora"' in line:
                if "Map State: IsViewable" in self.x.run(["xwininfo", "-id", words[0]]).stdout:
                    return True
        return False

    def assert_no_messages(self):
        self.assertEqual(message_boxes(self.message_log), [], "the program showed a message")

    # -- tests -----------------------------------------------------------------------
    def test_a_pin_shows_the_finished_picture_above_the_others_and_follows_drag_wheel_and_keys(self):
        source = test_picture(self.file("pinned.png"), 160, 100, 1)
        expected = self.finished(source)
        self.assertNotEqual(expected.size, (160, 100))
        self.paste(source, expected)

        pin = self.pin()
        left, top, width, height = self.geometry(pin)
        self.assertEqual((width, height), expected.size, "one picture pixel per screen pixel")
        # Centred on the screen (the pointer's), and the pixels are the finished picture's.
        self.assertLessEqual(abs(left + width // 2 - WIDTH // 2), 1)
        self.assertLessEqual(abs(top + height // 2 - HEIGHT // 2), 1)
        self.assertEqual(self.shown_at(expected), (left, top))

        # Above the main window, also once that is activated over it.
        self.assertIn("_NET_WM_STATE_ABOVE", self.window_property(pin, "_NET_WM_STATE"))
        self.x.activate(self.window)
        self.assertEqual(self.shown_at(expected), (left, top), "the pin stays above the main window")

        # A left-button drag moves it by as much as the pointer moved.
        grab = (left + 30, top + 30)
        self.x.run(["xdotool", "mousemove", "--sync", *map(str, grab), "mousedown", "1"], check=True)
        for step in range(1, 6):
            self.x.run(["xdotool", "mousemove", "--sync", str(grab[0] + 20 * step), str(grab[1] + 10 * step)],
                       check=True)
        self.x.run(["xdotool", "mouseup", "1"], check=True)
        left, top, _, _ = self.wait_for_geometry(pin, lambda g: g[:2] == (left + 100, top + 50), "the pin to move")

        # One notch of the wheel up zooms to 125 % about the pointer: the picture point under it stays.
        pointer = (40, 20)
        self.x.run(["xdotool", "mousemove", "--sync", str(left + pointer[0]), str(top + pointer[1]), "click", "4"],
                   check=True)
        zoomed = (math.ceil(expected.width * 1.25), math.ceil(expected.height * 1.25))
        new_left, new_top, _, _ = self.wait_for_geometry(pin, lambda g: g[2:] == zoomed, "the pin to zoom to 125 %")
        self.assertLessEqual(abs(new_left - (left + pointer[0] - pointer[0] * 1.25)), 1)
        self.assertLessEqual(abs(new_top - (top + pointer[1] - pointer[1] * 1.25)), 1)
        # Two notches down: 100 % and then 75 %.
        self.x.run(["xdotool", "click", "--repeat", "2", "5"], check=True)
        shrunk = (math.ceil(expected.width * 0.75), math.ceil(expected.height * 0.75))
        self.wait_for_geometry(pin, lambda g: g[2:] == shrunk, "the pin to zoom to 75 %")

        # Ctrl+wheel down makes it translucent: 80 %.
        self.x.run(["xdotool", "keydown", "ctrl", "click", "5", "keyup", "ctrl"], check=True)
        opacity = wait_for(lambda: self.window_property(pin, "_NET_WM_WINDOW_OPACITY").partition("=")[2].strip(),
                           20, "the pin's opacity")
        self.assertAlmostEqual(int(opacity) / 0xFFFFFFFF, 0.8, places=3)

        # Ctrl+C puts the finished picture on the clipboard, whatever the zoom shows.
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=b"text", env=self.x.env(), timeout=10,
                       check=True)
        wait_for(lambda: "image/png" not in self.x.clipboard_targets(), 10, "text on the clipboard")
        self.x.activate(pin)
        self.x.key("ctrl+c")
        copied = wait_for(self.x.clipboard_picture, 20, "the pin's picture on the clipboard")
        self.assertEqual(copied.size, expected.size)
        self.assertEqual(copied.tobytes(), expected.tobytes(), "the clipboard holds the finished picture")

        # Escape closes it; the program and its window stay.
        self.x.activate(pin)
        self.x.key("Escape")
        wait_for(lambda: not self.pins(), 20, "the pin to close")
        self.assertIsNone(self.program.poll())
        self.assertTrue(self.x.windows_named("Grabora"))
        self.assert_no_messages()

    def test_pins_are_independent_and_closing_them_all_leaves_the_program_running(self):
        source = test_picture(self.file("twice.png"), 120, 90, 5)
        expected = self.finished(source)
        self.paste(source, expected)
        first = self.pin(1)
        second = self.pin(2)
        # Moving one leaves the other where it was.
        where = self.geometry(first)
        self.x.run(["xdotool", "mousemove", "--sync", str(where[0] + 10), str(where[1] + 10), "mousedown", "1",
                    "mousemove", "--sync", str(where[0] + 60), str(where[1] + 10),
                    "mousemove", "--sync", str(where[0] + 210), str(where[1] + 10), "mouseup", "1"], check=True)
        self.wait_for_geometry(second, lambda g: g[0] == where[0] + 200, "the upper pin to move")
        self.assertEqual(self.geometry(first), where)

        # With the main window in the tray, "close all pins" from a pin's menu ends nothing else.
        self.x.activate(self.window)
        self.x.key("alt+F4")
        wait_for(lambda: not self.x.windows_named("Grabora"), 20, "the main window to hide")
        self.x.activate(first)
        where = self.geometry(first)
        self.x.click(where[0] + 20, where[1] + 20, button=3)
        menu = wait_for(lambda: next((entry for entry in message_log(self.message_log) if entry.get("menu") == "pin"),
                                     None), 20, "the pin's menu")
        texts = [item["text"] for item in menu["items"]]
        self.assertIn("关闭所有钉图(&L)", texts)
        self.assertNotIn("此桌面不支持置顶", texts, "an X11 desktop keeps pins on top")
        self.x.key("l")
        wait_for(lambda: not self.pins(), 20, "every pin to close")
        with self.assertRaises(subprocess.TimeoutExpired):
            self.program.wait(timeout=1)
        self.assertIsNone(self.program.poll(), "closing the last pin must not end the program")
        self.assert_no_messages()

    def test_on_a_scaled_screen_one_picture_pixel_is_one_device_pixel(self):
        self.program.terminate()
        self.program.wait(timeout=30)
        self.program = self.x.spawn([EXECUTABLE], env=self.x.program_env(
            GRABORA_HOME=self.x.home.name, GRABORA_MESSAGE_LOG=self.message_log, QT_SCALE_FACTOR="2"))
        self.window = self.x.wait_for_window("Grabora")
        source = test_picture(self.file("scaled.png"), 100, 60, 3)
        expected = self.finished(source)
        # The main view shows each pixel as a block of two by two at this scale.
        self.paste(source, expected.resize((expected.width * 2, expected.height * 2), Image.NEAREST))
        pin = self.pin()
        left, top, width, height = self.geometry(pin)
        self.assertEqual((width, height), expected.size)
        self.assertEqual(self.shown_at(expected), (left, top))

    def test_a_pin_of_a_capture_lies_where_the_capture_was_taken(self):
        wait_for(lambda: any(entry.get("event") == "hotkeys-registered" for entry in message_log(self.message_log)),
                 60, "the hotkeys")
        self.x.key("ctrl+alt+r")
        wait_for(self.overlay_shown, 20, "the region overlay")
        self.x.click(300, 200)
        self.x.click(460, 330)
        wait_for(lambda: not self.overlay_shown(), 20, "the overlay to close")
        self.window = self.x.wait_for_window("Grabora")
        pin = self.pin()
        # The region's 160 x 130 pixels and the drop shadow's 20 more each way.
        self.assertEqual(self.geometry(pin), (300, 200, 180, 150))


if __name__ == "__main__":
    run_tests()
