"""Where the real program's captures go and what it says about them, under a private X server and a
private session bus: with the stored default name an auto-save lands in $HOME/Pictures (or in the
folder XDG_PICTURES_DIR names in user-dirs.dirs), the status bar gives the picture's size and the
file, and a notification service (a fake one on the bus) is told the same, with actions that open the
file and its folder through the desktop's opener (a fake xdg-open that writes down what it was given);
a delayed capture counts down in the tray icon's tooltip (read from a StatusNotifierItem tray, a fake
watcher on the bus). On a big screen full of noise, whose PNG takes long to write, the window keeps
answering while the file is written, and a SIGTERM right after the capture still leaves it whole.
Run under dbus-run-session. GRABORA_EXECUTABLE and GRABORA_X_HELPER name the programs."""

import json
import os
import re
import shutil
import signal
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessible import ACCESSIBLE_ENV, AccessibleProgram, missing_accessibility, pyatspi  # noqa: E402
from capture_session import EXECUTABLE, HELPER, CaptureSessionTest  # noqa: E402
from fakeservice import FakeService  # noqa: E402
from xsession import run_tests, wait_for  # noqa: E402

NOTIFICATIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fake_notifications.py")
WATCHER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fake_sni_watcher.py")
MISSING = [tool for tool in ("Xvfb", "icewm", "xdotool", "xwininfo") if not shutil.which(tool)]
MISSING += missing_accessibility()
try:
    import dbus
    import gi  # noqa: F401 - its main loop
except ImportError as error:  # pragma: no cover - depends on the machine
    MISSING.append(str(error))
SETTINGS = "[Send]\nDisk=1\nClipboard=0\n[Auto]\nRestore=0\n[Settings]\nWait=50\n"


@unittest.skipUnless(os.path.isfile(EXECUTABLE), "GRABORA_EXECUTABLE does not name the built program")
@unittest.skipUnless(os.path.isfile(HELPER), "GRABORA_X_HELPER does not name the test helper")
@unittest.skipIf(MISSING, f"missing: {MISSING}")
class SavingTest(AccessibleProgram, CaptureSessionTest):
    def setUp(self):
        super().setUp()
        # The desktop's opener, as the program finds it on PATH: it writes down its arguments.
        self.opened = os.path.join(self.home, "opened.txt")
        self.bin = os.path.join(self.home, "bin")
        os.makedirs(self.bin)
        opener = os.path.join(self.bin, "xdg-open")
        with open(opener, "w") as f:
            f.write(f"#!/bin/sh\nprintf '%s\\n' \"$@\" >> '{self.opened}'\n")
        os.chmod(opener, 0o755)

    def start_fake(self, script):
        """A fake service of the session bus, once it says it is ready."""
        service = FakeService(script)
        self.addCleanup(service.stop)
        self.assertEqual(service.next_line(), "ready")
        return service

    def start(self, settings=SETTINGS):
        self.write_settings(settings)
        self.launch(PATH=self.bin + os.pathsep + os.environ.get("PATH", ""), **ACCESSIBLE_ENV)
        self.wait_for_started()
        self.app = wait_for(self.find_application, 30, "the program in the accessibility tree")

    def status(self):
        """What the main window's status bar says now."""
        for node in self.nodes():
            if node.getRole() == pyatspi.ROLE_STATUS_BAR:
                node.clearCache()  # the text changes under the same node
                return node.name
        return None

    def capture_full_screen(self, expected_file):
        self.x.key("ctrl+alt+s")
        wait_for(lambda: os.path.exists(expected_file) and os.path.getsize(expected_file) > 54, 20,
                 f"the capture in {expected_file}; messages: {self.messages()}")
        said = f"{self.WIDTH} × {self.HEIGHT} 像素 — 已保存到 {expected_file}"
        wait_for(lambda: self.status() == said, 20, f"the status bar saying {said!r} (it says {self.status()!r})")
        return said

    def opened_urls(self):
        if not os.path.exists(self.opened):
            return []
        with open(self.opened) as f:
            return f.read().split()

    def test_the_default_name_lands_in_pictures_and_both_status_and_notification_say_where(self):
        service = self.start_fake(NOTIFICATIONS)
        self.start()
        pictures = os.path.join(self.home, "Pictures")
        self.assertFalse(os.path.exists(pictures), "the folder is made by the first save")
        said = self.capture_full_screen(os.path.join(pictures, "snap1.bmp"))
        self.assertFalse(os.path.exists(os.path.join(self.home, "snap1.bmp")), "nothing beside the program")

        notification = json.loads(service.next_line())
        self.assertEqual(notification["body"], said)
        self.assertEqual(notification["actions"], ["open-folder", "打开文件夹", "open", "打开"])
        service.send(f"{notification['id']} open")
        wait_for(lambda: self.opened_urls() == ["file://" + os.path.join(pictures, "snap1.bmp")], 20,
                 f"the file handed to the opener (it got {self.opened_urls()})")
        service.send(f"{notification['id']} open-folder")
        wait_for(lambda: self.opened_urls()[1:] == ["file://" + pictures], 20,
                 f"the folder handed to the opener (it got {self.opened_urls()})")

        # The stored name stays bare and moves on, so the next capture follows the folder.
        self.capture_full_screen(os.path.join(pictures, "snap2.bmp"))
        self.assertEqual(self.messages(), [])

    def test_xdg_pictures_dir_of_user_dirs_is_followed_and_notifications_can_be_switched_off(self):
        service = self.start_fake(NOTIFICATIONS)
        os.makedirs(os.path.join(self.home, "config"), exist_ok=True)
        with open(os.path.join(self.home, "config", "user-dirs.dirs"), "w") as f:
            f.write('# written by xdg-user-dirs-update\nXDG_PICTURES_DIR="$HOME/Bilder"\n')
        self.start(SETTINGS + "Notify=0\n")
        self.capture_full_screen(os.path.join(self.home, "Bilder", "snap1.bmp"))
        self.assertFalse(os.path.exists(os.path.join(self.home, "Pictures")))
        self.assertEqual(service.next_line(timeout=0), "", "no notification with the setting off")

    def test_a_delayed_capture_counts_down_in_the_tray_tooltip(self):
        watcher = self.start_fake(WATCHER)
        self.start(SETTINGS.replace("Wait=50", "Wait=4000"))
        item = dbus.SessionBus().get_object(watcher.next_line(), "/StatusNotifierItem")
        properties = dbus.Interface(item, dbus.PROPERTIES_IFACE)

        def seconds_left():
            """The seconds the tooltip says are left, or None when it tells of no capture."""
            tooltip = str(properties.Get("org.kde.StatusNotifierItem", "ToolTip")[2])
            match = re.fullmatch(r"Grabora — (\d+) 秒后捕捉", tooltip)
            return int(match.group(1)) if match else None

        self.assertIsNone(seconds_left())
        self.x.key("ctrl+alt+s")
        first = wait_for(seconds_left, 10, "the countdown in the tooltip")
        self.assertLessEqual(first, 4)
        wait_for(lambda: (seconds_left() or first) < first, 10, "the countdown going down")
        wait_for(lambda: os.path.exists(self.snap(1)), 20, "the capture after the countdown")
        wait_for(lambda: str(properties.Get("org.kde.StatusNotifierItem", "ToolTip")[2]) == "Grabora", 10,
                 "the tooltip back to the program's name")


PNG_END = bytes.fromhex("0000000049454e44ae426082")  # the empty IEND chunk with its checksum


def complete_png(path):
    with open(path, "rb") as f:
        f.seek(0, os.SEEK_END)
        if f.tell() < len(PNG_END):
            return False
        f.seek(-len(PNG_END), os.SEEK_END)
        return f.read() == PNG_END


@unittest.skipUnless(os.path.isfile(EXECUTABLE), "GRABORA_EXECUTABLE does not name the built program")
@unittest.skipUnless(os.path.isfile(HELPER), "GRABORA_X_HELPER does not name the test helper")
@unittest.skipIf(MISSING + [tool for tool in ("xwud", "xclip", "convert") if not shutil.which(tool)],
                 "missing tools")
class BigWriteTest(CaptureSessionTest):
    WIDTH, HEIGHT = 3840, 2160

    def setUp(self):
        super().setUp()
        # Noise does not compress: its PNG takes the encoder a while at this size.
        noise = os.path.join(self.home, "noise.ppm")
        with open(noise, "wb") as f:
            f.write(b"P6 %d %d 255\n" % (self.WIDTH, self.HEIGHT) + os.urandom(self.WIDTH * self.HEIGHT * 3))
        dump = os.path.join(self.home, "noise.xwd")
        self.x.run(["convert", noise, "-depth", "8", "xwd:" + dump], check=True, timeout=120)
        self.x.spawn(["xwud", "-in", dump])
        shot = os.path.join(self.home, "screen.png")
        wait_for(lambda: os.path.getsize(self.x.screenshot(shot)) > 10e6, 60, "the noise on the screen")
        self.write_settings("[Send]\nDisk=1\nClipboard=1\n[Disk]\nFilename=snap1.png\n"
                            "[Auto]\nRestore=0\n[Settings]\nWait=0\n")
        self.launch()
        self.wait_for_started()
        self.file = os.path.join(self.home, "Pictures", "snap1.png")

    def capture_until_the_write_begins(self):
        self.x.key("ctrl+alt+s")
        wait_for(lambda: os.path.exists(self.file), 60, f"{self.file} begun; messages: {self.messages()}")

    def assertWholePicture(self):
        picture = self.load(self.file)
        self.assertIsNotNone(picture, "the file reads as a picture")
        self.assertEqual(picture.size, (self.WIDTH, self.HEIGHT))

    def test_the_window_answers_while_the_file_is_written(self):
        self.capture_until_the_write_begins()
        # The clipboard's types come from the program's GUI thread, which the write must not hold.
        targets = self.x.clipboard_targets()
        self.assertFalse(complete_png(self.file), "the answer came before the file was whole")
        self.assertIn("image/png", targets)
        wait_for(lambda: complete_png(self.file), 60, "the file whole")
        self.assertWholePicture()
        self.assertEqual(self.messages(), [])

    def test_sigterm_right_after_a_capture_ends_once_the_file_is_whole(self):
        self.capture_until_the_write_begins()
        self.program.send_signal(signal.SIGTERM)
        wait_for(lambda: self.program.poll() is not None, 60, "the program to end")
        self.assertEqual(self.program.returncode, 0)
        self.assertTrue(complete_png(self.file), "the file written to its end")
        self.assertWholePicture()


if __name__ == "__main__":
    run_tests()
