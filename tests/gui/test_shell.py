"""The real program under a private X server with a tray: single instance, hide to tray, start
in the tray, and both exits saving the settings. GRABORA_EXECUTABLE names the program."""

import os
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import XSession, message_boxes, run_tests, wait_for  # noqa: E402

EXECUTABLE = os.environ.get("GRABORA_EXECUTABLE", "")
MISSING = [tool for tool in ("Xvfb", "icewm", "xdotool", "xwininfo") if not shutil.which(tool)]


@unittest.skipUnless(os.path.isfile(EXECUTABLE), "GRABORA_EXECUTABLE does not name the built program")
@unittest.skipIf(MISSING, f"missing tools: {MISSING}")
class ShellTest(unittest.TestCase):
    def setUp(self):
        self.x = XSession()
        self.x.__enter__()
        self.addCleanup(self.x.close)
        self.config = os.path.join(self.x.home.name, "config")
        self.settings_file = os.path.join(self.config, "Grabora", "Grabora.conf")
        self.message_log = os.path.join(self.x.home.name, "messages.jsonl")

    def start(self):
        return self.x.spawn([EXECUTABLE], env=self.x.program_env(GRABORA_HOME=self.x.home.name,
                                                                 GRABORA_MESSAGE_LOG=self.message_log))

    def write_settings(self, text):
        os.makedirs(os.path.dirname(self.settings_file), exist_ok=True)
        with open(self.settings_file, "w", encoding="utf-8") as f:
            f.write(text)

    def windows(self, pid, only_visible):
        argv = ["xdotool", "search", "--pid", str(pid)] + (["--onlyvisible"] if only_visible else [])
        return [int(w) for w in self.x.run(argv + ["--name", "^Grabora$"]).stdout.split()]

    def visible_windows(self, pid):
        return self.x.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--class", "grabora"]).stdout.split()

    def window_info(self, window):
        return self.x.run(["xwininfo", "-children", "-id", str(window)]).stdout

    def main_windows(self, pid):
        """Visible top-level windows of the program other than the tray icon."""
        return [w for w in self.windows(pid, True) if "TrayEmbedder" not in self.window_info(w)]

    def tray_icon(self, pid):
        """The program's icon window embedded in icewm's tray, or None."""
        for w in self.windows(pid, False):
            if "TrayEmbedder" in self.window_info(w):
                return w
        return None

    def icon_centre(self, window):
        info = self.x.run(["xwininfo", "-id", str(window)]).stdout
        values = {line.split(":")[0].strip(): line.split(":")[1].strip()
                  for line in info.splitlines() if ":" in line}
        x, y = int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])
        return x + int(values["Width"]) // 2, y + int(values["Height"]) // 2

    def assert_no_messages(self):
        self.assertEqual(message_boxes(self.message_log), [], "the program showed a message")

    def assert_settings_saved(self, program):
        self.assertEqual(wait_for(lambda: program.poll() is not None and (program.returncode,), 20,
                                  "the program to end")[0], 0)
        with open(self.settings_file, encoding="utf-8") as f:
            text = f.read()
        self.assertIn("[Settings]", text)
        self.assertIn("JPG=80", text)

    def close_into_the_tray(self, program):
        window = wait_for(lambda: self.main_windows(program.pid), 20, "the main window")[0]
        wait_for(lambda: self.tray_icon(program.pid), 20, "the tray icon")
        self.x.run(["xdotool", "windowactivate", "--sync", str(window)])
        self.x.key("alt+F4")
        wait_for(lambda: not self.main_windows(program.pid), 20, "the window to hide")

    def test_close_hides_into_the_tray_and_a_second_start_restores_the_window(self):
        first = self.start()
        self.close_into_the_tray(first)
        self.assertIsNone(first.poll(), "closing the window must not end the program")
        self.assertIsNotNone(self.tray_icon(first.pid))

        second = self.start()
        self.assertEqual(wait_for(lambda: second.poll() is not None and (second.returncode,), 20,
                                  "the second start to end")[0], 0)
        wait_for(lambda: self.main_windows(first.pid), 20, "the first window to come back")
        self.assertIsNone(first.poll())
        self.assert_no_messages()

    def test_a_second_start_hands_over_without_loading_the_toolkit_while_a_first_start_loads_it(self):
        """The dynamic loader's own record (LD_DEBUG=libs) of what each process loaded."""
        record = os.path.join(self.x.home.name, "loaded")
        first = self.x.spawn([EXECUTABLE], env=self.x.program_env(
            GRABORA_HOME=self.x.home.name, GRABORA_MESSAGE_LOG=self.message_log, LD_DEBUG="libs",
            LD_DEBUG_OUTPUT=record))
        self.close_into_the_tray(first)
        with open(f"{record}.{first.pid}", encoding="utf-8", errors="replace") as f:
            first_loaded = f.read()
        for library in ("libgrabora-app.so", "libQt6Widgets.so"):
            self.assertIn(library, first_loaded, "the first start runs the program")

        second = self.x.run([EXECUTABLE], env=self.x.program_env(GRABORA_HOME=self.x.home.name, LD_DEBUG="libs"))
        self.assertEqual(second.returncode, 0, second.stderr[-2000:])
        self.assertIn("calling init", second.stderr, "the loader's record of the second start")
        for library in ("libgrabora-app.so", "libQt6"):
            self.assertNotIn(library, second.stderr, "a hand-over loads only the launcher")
        wait_for(lambda: self.main_windows(first.pid), 20, "the first window to come back")
        self.assertIsNone(first.poll())
        self.assert_no_messages()

    def test_exit_from_the_file_menu_saves_the_settings(self):
        self.assertFalse(os.path.exists(self.settings_file))
        program = self.start()
        window = wait_for(lambda: self.main_windows(program.pid), 20, "the main window")[0]
        self.x.run(["xdotool", "windowactivate", "--sync", str(window)])
        self.x.key("alt+f")
        self.x.key("x")
        self.assert_settings_saved(program)
        self.assert_no_messages()

    def test_start_tray_shows_only_the_icon_until_a_double_click_and_the_tray_exit_saves(self):
        self.write_settings("[Settings]\nStartTray=1\n")
        program = self.start()
        icon = wait_for(lambda: self.tray_icon(program.pid), 20, "the tray icon")
        self.assertEqual(self.main_windows(program.pid), [])

        x, y = self.icon_centre(icon)
        self.x.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "--repeat", "2", "--delay", "60",
                    "1"], check=True)
        wait_for(lambda: self.main_windows(program.pid), 20, "the window after a double-click")

        shown = len(self.visible_windows(program.pid))
        self.x.click(x, y, button=3)
        wait_for(lambda: len(self.visible_windows(program.pid)) > shown, 20, "the tray menu")
        self.x.key("x")
        self.assert_settings_saved(program)
        self.assert_no_messages()


if __name__ == "__main__":
    run_tests(verbosity=2)
