"""What the tests of captures in the real program share: a private X session whose icewm task bar
holds still, the program started with auto-save on, the second X client (tests/gui/XcbTestHelper.cpp,
GRABORA_X_HELPER) that holds keys and shows windows of known colours, the hotkeys' state, the
auto-saved pictures and the messages the program showed. GRABORA_EXECUTABLE names the program."""

import json
import os
import subprocess
import time
import unittest

from xsession import XSession, load_picture, wait_for

try:
    from PIL import Image
except ImportError:  # pragma: no cover - the system python has Pillow
    Image = None

EXECUTABLE = os.environ.get("GRABORA_EXECUTABLE", "")
HELPER = os.environ.get("GRABORA_X_HELPER", "")
CTRL_ALT = 4 | 8  # X modifier masks: Control, Mod1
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

    # -- the program -------------------------------------------------------------------
    def write_settings(self, text):
        os.makedirs(os.path.dirname(self.settings), exist_ok=True)
        with open(self.settings, "w", encoding="utf-8") as f:
            f.write(text)

    def launch(self, **env):
        self.program = self.x.spawn([EXECUTABLE], env=self.x.program_env(GRABORA_HOME=self.home,
                                                                         GRABORA_MESSAGE_LOG=self.message_log, **env))
        return self.program

    def hotkey_probe(self):
        """"held" when a second client can grab the full-screen hotkey, "refused" while we hold it."""
        probe = subprocess.run([HELPER, "hold-key", str(CTRL_ALT), str(ord("s"))], input="",
                               capture_output=True, text=True, env=self.x.env(), timeout=10)
        return probe.stdout.strip()

    def wait_for_hotkeys(self):
        """The program holds its hotkeys once a second client cannot grab the full-screen one."""
        wait_for(lambda: self.hotkey_probe() == "refused", 60, "the hotkeys to be registered")

    def wait_for_started(self):
        """The program's window on the screen, then its hotkeys. The registration runs as the event loop
        starts, about when the window manager shows the window; a probe during it would hold the key
        at that moment and take it from the program, so the first probe waits a moment longer."""
        wait_for(lambda: self.x.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.program.pid),
                                     "--name", "^Grabora$"]).stdout.strip(), 60, "the program's window")
        time.sleep(1)
        self.wait_for_hotkeys()

    def snap(self, n):
        """Where the stored default name's n-th auto-save lands: the user's pictures folder."""
        return os.path.join(self.home, "Pictures", f"snap{n}.bmp")

    def wait_for_snap(self, n):
        path = self.snap(n)
        wait_for(lambda: os.path.exists(path) and os.path.getsize(path) > 54, 20, f"snap{n}.bmp")
        return wait_for(lambda: self.load(path), 10, f"snap{n}.bmp complete")

    load = staticmethod(load_picture)

    def messages(self):
        if not os.path.exists(self.message_log):
            return []
        with open(self.message_log, encoding="utf-8") as f:
            return [json.loads(line)["text"] for line in f if line.strip()]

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
