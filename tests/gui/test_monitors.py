"""Captures on a desktop of two monitors under a private X server: a 2560 x 800 screen split with
xrandr --setmonitor, the primary monitor on the right, then on the left lower down. Full-screen,
two-click region and window captures are compared with the screen as `import -window root` sees it,
cut to the primary monitor; with Settings/AllScreens on, to the whole screen. Also: a scaled desktop
(QT_SCALE_FACTOR=2) captures device pixels, a monitor change while the overlay is open cancels
the capture, and `grabora --diagnose` reports the monitors as xrandr set them, without a window. GRABORA_EXECUTABLE names the program, GRABORA_X_HELPER the second X client
(tests/gui/XcbTestHelper.cpp), GRABORA_CLI the command-line tool."""

import os
import re
import shutil
import subprocess
import sys
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from capture_session import EXECUTABLE, HELPER, CaptureSessionTest, Image  # noqa: E402
from xsession import run_tests, wait_for  # noqa: E402

CLI = os.environ.get("GRABORA_CLI", "")
MISSING = [tool for tool in ("Xvfb", "icewm", "xdotool", "xwininfo", "xrandr", "import", "xev", "xprop")
           if not shutil.which(tool)]

WIDTH, HEIGHT = 2560, 800
RIGHT_PRIMARY = [("*R", (1280, 0, 1280, 800)), ("L", (0, 0, 1280, 800))]
LEFT_LOW_PRIMARY = [("R", (1280, 0, 1280, 800)), ("*L", (0, 100, 1280, 700))]


@unittest.skipUnless(os.path.isfile(EXECUTABLE), "GRABORA_EXECUTABLE does not name the built program")
@unittest.skipUnless(os.path.isfile(HELPER), "GRABORA_X_HELPER does not name the test helper")
@unittest.skipIf(MISSING or Image is None, f"missing tools: {MISSING or 'Pillow'}")
class MonitorsTest(CaptureSessionTest):
    WIDTH, HEIGHT = WIDTH, HEIGHT

    # -- the desktop ---------------------------------------------------------------------
    def set_monitors(self, monitors):
        """Replaces the monitors by the named rectangles (x, y, w, h); a leading * marks the primary."""
        for line in self.x.run(["xrandr", "--listmonitors"]).stdout.splitlines()[1:]:
            name = line.split()[1].lstrip("+*")
            if name != "screen":
                self.x.run(["xrandr", "--delmonitor", name], check=True)
        for name, (x, y, w, h) in monitors:
            self.x.run(["xrandr", "--setmonitor", name, f"{w}/{w // 4}x{h}/{h // 4}+{x}+{y}", "none"], check=True)

    def paint_desktop(self):
        """Panels of known colours on both monitors, over everything else (the main window too)."""
        self.panel(0, 0, WIDTH, HEIGHT, "3C78B4")
        for x, y, rgb in ((100, 50, "C86432"), (1180, 700, "F0F0F0"), (1300, 20, "20A040"), (2400, 650, "FFFF00"),
                          (700, 120, "802080")):
            self.panel(x, y, 120, 90, rgb)

    # -- the program ---------------------------------------------------------------------
    def start(self, all_screens=0, **env):
        self.write_settings(f"[Send]\nDisk=1\nClipboard=0\n[Auto]\nRestore=0\n"
                            f"[Settings]\nWait=50\nAllScreens={all_screens}\n")
        self.launch(**env)
        self.wait_for_started()

    def open_overlay(self, keys, area):
        self.move(area[0] + 5, area[1] + 5)
        self.x.key(keys)
        wait_for(lambda: self.overlay_over(area), 20, f"the capture overlay over {area}")

    def click(self, x, y):
        self.move(x, y)
        self.x.run(["xdotool", "click", "1"], check=True)

    # -- the checks ----------------------------------------------------------------------
    def check_captures_on(self, primary, **env):
        """Full screen, a two-click region and a window capture, each against the root cut."""
        px, py, pw, ph = primary
        self.start(**env)
        self.paint_desktop()
        before = self.screen()
        self.x.key("ctrl+alt+s")
        self.assertSameImages(before.crop((px, py, px + pw, py + ph)), self.wait_for_snap(1))

        self.open_overlay("ctrl+alt+r", primary)
        self.click(px + 60, py + 30)
        self.click(px + 260, py + 230)
        self.assertSameImages(before.crop((px + 60, py + 30, px + 260, py + 230)), self.wait_for_snap(2))
        wait_for(lambda: self.overlay_over(primary) is None, 20, "the overlay to close")

        # A window of its own on the primary monitor, picked under the pointer.
        shown = self.panel(px + 400, py + 300, 150, 110, "E01060")
        self.open_overlay("ctrl+alt+w", primary)
        self.move(px + 470, py + 350)
        self.move(px + 475, py + 355)
        self.x.run(["xdotool", "click", "1"], check=True)
        self.assertSameImages(shown.crop((px + 400, py + 300, px + 550, py + 410)), self.wait_for_snap(3))
        self.assertEqual(self.messages(), [])

    def test_primary_monitor_on_the_right(self):
        self.set_monitors(RIGHT_PRIMARY)
        self.check_captures_on((1280, 0, 1280, 800))
        if CLI:
            out = os.path.join(self.home, "cli.png")
            subprocess.run([CLI, "capture", "--full", "-o", out], env=self.x.env(), check=True, timeout=30)
            self.assertEqual(self.load(out).size, (1280, 800))

    def test_primary_monitor_on_the_left_lower_down(self):
        self.set_monitors(LEFT_LOW_PRIMARY)
        self.check_captures_on((0, 100, 1280, 700))

    def test_a_scaled_desktop_captures_device_pixels(self):
        self.set_monitors(RIGHT_PRIMARY)
        self.check_captures_on((1280, 0, 1280, 800), QT_SCALE_FACTOR="2")

    def test_all_monitors_covers_the_whole_screen(self):
        self.set_monitors(RIGHT_PRIMARY)
        self.start(all_screens=1)
        self.paint_desktop()
        before = self.screen()
        self.x.key("ctrl+alt+s")
        self.assertSameImages(before, self.wait_for_snap(1))
        whole = (0, 0, WIDTH, HEIGHT)
        self.open_overlay("ctrl+alt+r", whole)
        self.click(1200, 600)  # from the left monitor ...
        self.click(1400, 760)  # ... into the right one
        self.assertSameImages(before.crop((1200, 600, 1400, 760)), self.wait_for_snap(2))

    def test_a_monitor_change_while_the_overlay_is_open_cancels_the_capture(self):
        self.set_monitors(RIGHT_PRIMARY)
        self.start()
        primary = (1280, 0, 1280, 800)
        self.open_overlay("ctrl+alt+r", primary)
        self.set_monitors(LEFT_LOW_PRIMARY)
        wait_for(lambda: self.overlay_over(primary) is None, 20, "the overlay to close")
        self.assertFalse(os.path.exists(self.snap(1)), "nothing was captured")
        # The program goes on: the next capture covers the new primary monitor.
        self.paint_desktop()
        before = self.screen()
        self.x.key("ctrl+alt+s")
        self.assertSameImages(before.crop((0, 100, 1280, 800)), self.wait_for_snap(1))
        self.assertIsNone(self.program.poll())

    def test_diagnose_reports_the_monitors_as_xrandr_sets_them_and_opens_no_window(self):
        self.set_monitors(LEFT_LOW_PRIMARY)
        monitors = {}
        for line in self.x.run(["xrandr", "--listmonitors"]).stdout.splitlines()[1:]:
            _, name, geometry = line.split()[:3]
            w, h, x, y = map(int, re.match(r"(\d+)/\d+x(\d+)/\d+\+(\d+)\+(\d+)", geometry).groups())
            monitors[name.lstrip("+*")] = {"primary": "yes" if "*" in name else "no", "position": f"{x},{y}",
                                           "logical-size": f"{w}x{h}", "scale": "1", "device-size": f"{w}x{h}"}

        # Every window mapped on the desktop shows in the root's events, up to a mark set afterwards.
        events = RootEvents(self.x)
        self.addCleanup(events.stop)
        result = self.x.run([EXECUTABLE, "--diagnose"], env=self.x.program_env(LC_ALL="C.UTF-8", LANGUAGE="en"))
        mapped = events.until_mark()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual([line for line in mapped if "MapNotify" in line or "ReparentNotify" in line], [])
        self.assertFalse(os.path.exists(os.path.join(self.home, "Grabora.socket")), "the program's instance started")

        facts = dict(line.split(": ", 1) for line in result.stdout.splitlines())
        self.assertEqual(len(facts), len(result.stdout.splitlines()), "one fact a line, each label once")
        for label, value in (("display", self.x.display), ("capture-backend", "x11"), ("hotkeys", "x11-grabs"),
                             ("clipboard", "x11-selection"), ("qt-platform", "xcb")):
            self.assertEqual(facts.get(label), value, result.stdout)
        for label in ("session-type", "desktop", "wayland-display", "capture-backend-reason", "portal",
                      "portal-screenshot", "portal-global-shortcuts", "portal-registry",
                      "tray-status-notifier-watcher", "tray-xembed"):
            self.assertIn(label, facts)
        self.assertEqual(facts["outputs"], str(len(monitors)))
        reported = {facts[f"output.{i}.name"]: {field: facts[f"output.{i}.{field}"] for field in
                                                 ("primary", "position", "logical-size", "scale", "device-size")}
                    for i in range(1, len(monitors) + 1)}
        self.assertEqual(reported, monitors)


class RootEvents:
    """xev on the root window: windows created, mapped and reparented, and property changes (the
    marks that say how far the events have come)."""

    def __init__(self, x):
        self.x = x
        self.lines = []
        self.marks = 0
        self.process = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure", "-event",
                                         "property"], env=x.env(), stdout=subprocess.PIPE, text=True)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.until_mark()  # listening from here on

    def _read(self):
        for line in self.process.stdout:
            self.lines.append(line.strip())

    def until_mark(self):
        """The event lines up to a mark set now."""
        self.marks += 1
        mark = f"_GRABORA_MARK_{self.marks}"

        def marked():
            # Set again at each look: xev may not have been listening yet the first time.
            self.x.run(["xprop", "-root", "-f", mark, "8s", "-set", mark, "x"], check=True)
            return any(f"({mark})" in line for line in self.lines)
        wait_for(marked, 20, f"the root's event {mark}")
        seen = list(self.lines)
        return seen[:next(i for i, line in enumerate(seen) if f"({mark})" in line)]

    def stop(self):
        self.process.kill()
        self.process.wait()
        self.reader.join()
        self.process.stdout.close()


if __name__ == "__main__":
    run_tests()
