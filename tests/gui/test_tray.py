"""The tray icon on desktops other than a plain XEmbed tray, with the real program under a private X
server: a StatusNotifierItem tray (a small watcher service on a private session bus) activates the
icon with a plain click, which restores the window; a tray that appears after the program started
in the tray still gets the icon; with no tray at all the window shows itself after a few seconds.
Run under dbus-run-session. GRABORA_EXECUTABLE names the program."""

import os
import select
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import XSession, run_tests, wait_for  # noqa: E402

EXECUTABLE = os.environ.get("GRABORA_EXECUTABLE", "")
WATCHER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fake_sni_watcher.py")
MISSING = [tool for tool in ("Xvfb", "icewm", "xdotool", "xwininfo") if not shutil.which(tool)]
try:
    import dbus
    import gi  # noqa: F401 - the watcher's main loop
except ImportError as error:  # pragma: no cover - depends on the machine
    MISSING.append(str(error))
if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
    MISSING.append("a D-Bus session (run under dbus-run-session)")


@unittest.skipUnless(os.path.isfile(EXECUTABLE), "GRABORA_EXECUTABLE does not name the built program")
@unittest.skipIf(MISSING, f"missing: {MISSING}")
class TrayTest(unittest.TestCase):
    @staticmethod
    def line_from(process, timeout=20):
        """The next line the process prints, or "" when none comes in time."""
        ready, _, _ = select.select([process.stdout], [], [], timeout)
        return process.stdout.readline().strip() if ready else ""

    def session(self, window_manager=True):
        self.x = XSession(window_manager=window_manager)
        self.x.__enter__()
        self.addCleanup(self.x.close)

    def start_in_tray(self):
        settings = os.path.join(self.x.home.name, "config", "Grabora", "Grabora.conf")
        os.makedirs(os.path.dirname(settings), exist_ok=True)
        with open(settings, "w", encoding="utf-8") as f:
            f.write("[Settings]\nStartTray=1\n")
        # Messages (a hotkey the window manager holds) go to a file instead of a window.
        log = os.path.join(self.x.home.name, "messages.jsonl")
        self.program = self.x.spawn([EXECUTABLE],
                                    env=self.x.program_env(GRABORA_HOME=self.x.home.name, GRABORA_MESSAGE_LOG=log))
        return self.program

    def main_window_shown(self):
        out = self.x.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.program.pid),
                          "--name", "^Grabora$"]).stdout.split()
        return [w for w in out if "TrayEmbedder" not in self.x.run(["xwininfo", "-children", "-id", w]).stdout]

    def embedded_icon(self):
        out = self.x.run(["xdotool", "search", "--pid", str(self.program.pid), "--name", "^Grabora$"]).stdout.split()
        return [w for w in out if "TrayEmbedder" in self.x.run(["xwininfo", "-children", "-id", w]).stdout]

    def test_a_status_notifier_activation_restores_the_window(self):
        watcher = subprocess.Popen([sys.executable, WATCHER], stdout=subprocess.PIPE, text=True,
                                   start_new_session=True)
        self.addCleanup(lambda: (watcher.terminate(), watcher.wait(timeout=10), watcher.stdout.close()))
        self.assertEqual(self.line_from(watcher), "ready")
        self.session()
        self.start_in_tray()
        service = self.line_from(watcher)
        self.assertTrue(service, "the program registered its item")
        item = dbus.SessionBus().get_object(service, "/StatusNotifierItem")
        properties = dbus.Interface(item, dbus.PROPERTIES_IFACE)
        self.assertEqual(str(properties.Get("org.kde.StatusNotifierItem", "ToolTip")[2]), "Grabora")
        self.assertFalse(self.main_window_shown(), "started in the tray")

        dbus.Interface(item, "org.kde.StatusNotifierItem").Activate(dbus.Int32(10), dbus.Int32(10))
        wait_for(self.main_window_shown, 20, "the window restored by the activation")

    def test_a_tray_that_comes_after_the_program_gets_the_icon(self):
        self.session(window_manager=False)
        self.start_in_tray()
        self.x._start_window_manager()
        wait_for(self.embedded_icon, 20, "the icon in the tray that came later")
        self.assertFalse(self.main_window_shown())

    def test_without_any_tray_the_window_shows_itself(self):
        self.session(window_manager=False)
        self.start_in_tray()
        wait_for(self.main_window_shown, 20, "the window shown since no tray came")


if __name__ == "__main__":
    run_tests()
