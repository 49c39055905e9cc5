"""What the tests of captures in the real program share: a private X session whose icewm task bar
holds still, the program started with auto-save on, the second X client (tests/gui/XcbTestHelper.cpp,
GRABORA_X_HELPER) that holds keys and shows windows of known colours, the hotkeys' state, the
auto-saved pictures and what the program wrote to its message log (message boxes, tray messages, the end of
each hotkey registration pass). GRABORA_EXECUTABLE names the program."""

import os
import subprocess
import unittest

from xsession import XSession, load_picture, message_boxes, message_log, wait_for

try:
    from PIL import Image
except ImportError:  # pragma: no cover - the system python has Pillow
    Image = None

EXECUTABLE = os.environ.get("GRABORA_EXECUTABLE", "")
HELPER = os.environ.get("GRABORA_X_HELPER", "")
CTRL_ALT = 4 | 8  # X modifier masks: Control, Mod1
ALL_HOTKEYS = [1001, 1002, 1003, 1004]
# icewm without the parts of its task bar that change by themselves, so the screen holds still.
ICEWM_PREFERENCES = "\n".join(f"{name}=0" for name in (
    "TaskBarShowClock", "TaskBarShowCPUStatus", "TaskBarShowNetStatus", "TaskBarShowMEMStatus",
    "TaskBarShowAPMStatus", "TaskBarShowMailboxStatus", "TaskBarShowCollapseButton")) + "\n"


class CaptureSessionTest(unittest.TestCase):
    WIDTH, HEIGHT = 1280, 800

    def setUp(self):
        self.x = XSession(self.WIDTH, self.HEIGHT)
        icewm = os.path.join(self.x.home.name, ".icewm")
        os.makedirs(icewm)
        with open(os.path.join(icewm, "preferences"), "w") as f:
            f.write(ICEWM_PREFERENCES)
        self.x.__enter__()
        self.addCleanup(self.x.close)
        self.home = self.x.home.name
        self.settings = os.path.join(self.home, "config", "Grabora", "Grabora.conf")
        self.message_log = os.path.join(self.home, "messages.jsonl")
        self.helpers = []
        self.addCleanup(self.stop_helpers)
        self.log_mark = 0

    # -- the program -------------------------------------------------------------------
    def write_settings(self, text):
        os.makedirs(os.path.dirname(self.settings), exist_ok=True)
        with open(self.settings, "w", encoding="utf-8") as f:
            f.write(text)

    def launch(self, **env):
        # A program started again writes to the same log: its own lines are those after this mark.
        self.log_mark = len(self.log_entries())
        self.program = self.x.spawn([EXECUTABLE], env=self.x.program_env(GRABORA_HOME=self.home,
                                                                         GRABORA_MESSAGE_LOG=self.message_log, **env))
        return self.program

    def hotkey_probe(self):
        """"held" when a second client can grab the full-screen hotkey, "refused" while we hold it."""
        probe = subprocess.run([HELPER, "hold-key", str(CTRL_ALT), str(ord("s"))], input="",
                               capture_output=True, text=True, env=self.x.env(), timeout=10)
        return probe.stdout.strip()

    def hotkey_passes(self):
        """The ids held after each registration pass the running program has ended, in order."""
        return [entry["held"] for entry in self.log_entries()[self.log_mark:]
                if entry.get("event") == "hotkeys-registered"]

    def wait_for_pass(self, passes=1):
        """The hotkeys the program holds once its registration pass number `passes` has ended."""
        return wait_for(lambda: self.hotkey_passes()[passes - 1:], 60,
                        f"hotkey registration pass {passes} to end")[0]

    def wait_for_hotkeys(self, passes=1):
        """The program holds all four hotkeys after its registration pass number `passes`."""
        self.assertEqual(self.wait_for_pass(passes), ALL_HOTKEYS, "the hotkeys held")

    def wait_for_started(self):
        """The program's window on the screen, then its hotkeys."""
        wait_for(lambda: self.x.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.program.pid),
                                     "--name", "^Grabora$"]).stdout.strip(), 60, "the program's window")
        self.wait_for_hotkeys()

    def snap(self, n):
        """Where the stored default name's n-th auto-save lands: the user's pictures folder."""
        return os.path.join(self.home, "Pictures", f"snap{n}.bmp")

    def wait_for_snap(self, n):
        path = self.snap(n)
        wait_for(lambda: os.path.exists(path) and os.path.getsize(path) > 54, 20, f"snap{n}.bmp")
        return wait_for(lambda: self.load(path), 10, f"snap{n}.bmp complete")

    load = staticmethod(load_picture)

    def log_entries(self):
        return message_log(self.message_log)

    def messages(self):
        return message_boxes(self.message_log)

    def tray_messages(self):
        """The texts the program showed as the tray icon's balloon messages."""
        return [entry["text"] for entry in self.log_entries() if entry.get("kind") == "tray"]

    # -- the screen --------------------------------------------------------------------
    def screen(self):
        return self.load(self.x.screenshot(os.path.join(self.home, "screen.png")))

    def wait_for_screen(self, condition, what):
        """The screen as soon as condition(screen) holds: the overlay paints after the input."""
        return wait_for(lambda: (lambda s: s if s and condition(s) else None)(self.screen()), 20, what)

    def overlay_over(self, area):
        """The program's overlay window exactly over the area (x, y, w, h) among the root's children
        (no window manager frames it), once it is mapped; None while there is none."""
        x, y, w, h = area
        for line in self.x.run(["xwininfo", "-root", "-children"]).stdout.splitlines():
            words = line.split()
            if words and words[0].startswith("0x") and ('"Grabora"' in line or '"Capture"' in line) \
                    and f" {w}x{h}+{x}+{y} " in line:
                if "Map State: IsViewable" in self.x.run(["xwininfo", "-id", words[0]]).stdout:
                    return int(words[0], 16)
        return None

    def move(self, x, y):
        self.x.run(["xdotool", "mousemove", "--sync", str(x), str(y)], check=True)

    def assertSameImages(self, expected, actual):
        self.assertEqual(expected.size, actual.size)
        differing = [(x, y) for y in range(0, actual.height) for x in range(0, actual.width)
                     if expected.getpixel((x, y)) != actual.getpixel((x, y))]
        self.assertFalse(differing, f"{len(differing)} pixels differ, first {differing[:3]}")

    # -- the second client -------------------------------------------------------------
    def helper(self, *argv):
        process = subprocess.Popen([HELPER, *map(str, argv)], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   text=True, env=self.x.env(), start_new_session=True)
        self.helpers.append(process)
        return process, process.stdout.readline().strip()

    def stop_helpers(self):
        for process in self.helpers:
            process.stdin.close()
            process.stdout.close()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def panel(self, x, y, w, h, rgb):
        """An override-redirect window of one colour exactly there, once it shows."""
        self.helper("panel", x, y, w, h, rgb)
        colour = tuple(int(rgb[i:i + 2], 16) for i in (0, 2, 4))
        return self.wait_for_screen(lambda s: s.getpixel((x + w // 2, y + h // 2)) == colour, "the panel on the screen")
