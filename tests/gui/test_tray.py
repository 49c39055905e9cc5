"""The tray icon on desktops other than a plain XEmbed tray, with the real program under a private X
server: a StatusNotifierItem tray (a small watcher service on a private session bus) activates the
icon with a plain click, which restores the window, also when the watcher comes after the program;
a tray that appears after the program started in the tray still gets the icon; with no tray at all
the window shows itself after a few seconds, and closing it minimises it (or ends the program, as
the user may choose) rather than leave a program nobody can reach.
Run under dbus-run-session. GRABORA_EXECUTABLE names the program."""

import os
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fakeservice import FakeService  # noqa: E402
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
    def session(self, window_manager=True):
        self.x = XSession(window_manager=window_manager)
        self.x.__enter__()
        self.addCleanup(self.x.close)

    def start(self, settings_text):
        settings = os.path.join(self.x.home.name, "config", "Grabora", "Grabora.conf")
        os.makedirs(os.path.dirname(settings), exist_ok=True)
        with open(settings, "w", encoding="utf-8") as f:
            f.write(settings_text)
        # Messages (a hotkey the window manager holds) go to a file instead of a window.
        log = os.path.join(self.x.home.name, "messages.jsonl")
        self.program = self.x.spawn([EXECUTABLE],
                                    env=self.x.program_env(GRABORA_HOME=self.x.home.name, GRABORA_MESSAGE_LOG=log))
        return self.program

    def start_in_tray(self):
        return self.start("[Settings]\nStartTray=1\n")

    def start_watcher(self):
        watcher = FakeService(WATCHER)
        self.addCleanup(watcher.stop)
        self.assertEqual(watcher.next_line(), "ready")
        return watcher

    def assert_item_restores_the_window(self, service):
        item = dbus.SessionBus().get_object(service, "/StatusNotifierItem")
        properties = dbus.Interface(item, dbus.PROPERTIES_IFACE)
        self.assertEqual(str(properties.Get("org.kde.StatusNotifierItem", "ToolTip")[2]), "Grabora")
        self.assertFalse(self.main_window_shown(), "started in the tray")
        dbus.Interface(item, "org.kde.StatusNotifierItem").Activate(dbus.Int32(10), dbus.Int32(10))
        wait_for(self.main_window_shown, 20, "the window restored by the activation")

    def program_on_the_bus(self):
        """The program's connection to the session bus, once it has one (its tray icon looks for a
        watcher there)."""
        bus = dbus.Interface(dbus.SessionBus().get_object("org.freedesktop.DBus", "/org/freedesktop/DBus"),
                             "org.freedesktop.DBus")
        for name in bus.ListNames():
            try:
                if name.startswith(":") and bus.GetConnectionUnixProcessID(name) == self.program.pid:
                    return str(name)
            except dbus.DBusException:
                continue
        return None

    def window_manager_state(self, window):
        return self.x.run(["xprop", "-id", str(window), "WM_STATE"]).stdout

    def main_window_shown(self):
        out = self.x.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.program.pid),
                          "--name", "^Grabora$"]).stdout.split()
        return [w for w in out if "TrayEmbedder" not in self.x.run(["xwininfo", "-children", "-id", w]).stdout]

    def embedded_icon(self):
        out = self.x.run(["xdotool", "search", "--pid", str(self.program.pid), "--name", "^Grabora$"]).stdout.split()
        return [w for w in out if "TrayEmbedder" in self.x.run(["xwininfo", "-children", "-id", w]).stdout]

    def test_a_status_notifier_activation_restores_the_window(self):
        watcher = self.start_watcher()
        self.session()
        self.start_in_tray()
        service = watcher.next_line()
        self.assertTrue(service, "the program registered its item")
        self.assert_item_restores_the_window(service)

    def test_a_status_notifier_watcher_that_comes_after_the_program_gets_the_item(self):
        self.session(window_manager=False)
        self.start_in_tray()
        wait_for(self.program_on_the_bus, 20, "the program on the session bus")
        watcher = self.start_watcher()
        service = watcher.next_line()
        self.assertTrue(service, "the program registered its item with the watcher that came later")
        self.assert_item_restores_the_window(service)

    def test_the_late_items_tooltip_follows_the_programs(self):
        self.session(window_manager=False)
        self.start("[Settings]\nStartTray=1\nWait=4000\n")
        wait_for(self.program_on_the_bus, 20, "the program on the session bus")
        watcher = self.start_watcher()
        item = dbus.SessionBus().get_object(watcher.next_line(), "/StatusNotifierItem")
        properties = dbus.Interface(item, dbus.PROPERTIES_IFACE)

        def tooltip():
            return str(properties.Get("org.kde.StatusNotifierItem", "ToolTip")[2])

        # A delayed capture counts down in the tooltip, then it is the program's name again.
        subprocess.run([EXECUTABLE, "--full"], env=self.x.program_env(GRABORA_HOME=self.x.home.name), check=True,
                       timeout=30, capture_output=True)
        wait_for(lambda: tooltip().startswith("Grabora — "), 10, "the countdown in the late item's tooltip")
        wait_for(lambda: tooltip() == "Grabora", 20, "the late item's tooltip back to the program's name")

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

    def test_without_a_tray_closing_minimises_the_window_or_ends_the_program_as_chosen(self):
        for close_quits in (0, 1):
            with self.subTest(close_quits=close_quits):
                # icewm without its task bar: a window manager, but no notification area.
                self.session(window_manager=False)
                preferences = os.path.join(self.x.home.name, ".icewm", "preferences")
                os.makedirs(os.path.dirname(preferences), exist_ok=True)
                with open(preferences, "w", encoding="utf-8") as f:
                    f.write("ShowTaskBar=0\nTaskBarShowTray=0\n")
                self.x._start_window_manager()
                program = self.start(f"[Settings]\nCloseQuits={close_quits}\n")
                window = wait_for(self.main_window_shown, 20, "the main window")[0]
                self.x.run(["xdotool", "windowactivate", "--sync", window])
                self.x.key("alt+F4")
                if close_quits:
                    wait_for(lambda: program.poll() is not None, 20, "the program to end")
                    self.assertEqual(program.returncode, 0)
                else:
                    wait_for(lambda: "Iconic" in self.window_manager_state(window), 20,
                             "the window minimised, not hidden")
                    self.assertIsNone(program.poll(), "closing the window must not end the program")
                self.x.close()


if __name__ == "__main__":
    run_tests()
