"""The real program ended the ways a desktop ends it, under a private X server with a tray:
SIGTERM ends it as Exit does (settings written, hotkeys released), SIGKILL still finds the next
auto-save name written, auto-save never writes over a file of an earlier run, and a settings file
that cannot be written is reported once while the program keeps working, and a lost X connection
still leaves the settings written. GRABORA_EXECUTABLE names
the program, GRABORA_X_HELPER the second X client (tests/gui/XcbTestHelper.cpp)."""

import os
import shutil
import signal
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from capture_session import EXECUTABLE, HELPER, CaptureSessionTest  # noqa: E402
from xsession import run_tests, wait_for  # noqa: E402

MISSING = [tool for tool in ("Xvfb", "icewm", "xdotool") if not shutil.which(tool)]


@unittest.skipUnless(os.path.isfile(EXECUTABLE), "GRABORA_EXECUTABLE does not name the built program")
@unittest.skipUnless(os.path.isfile(HELPER), "GRABORA_X_HELPER does not name the test helper")
@unittest.skipIf(MISSING, f"missing tools: {MISSING}")
class SessionEndTest(CaptureSessionTest):
    def setUp(self):
        super().setUp()
        self.write_settings("[Send]\nDisk=1\nClipboard=0\n[Auto]\nRestore=0\n[Settings]\nWait=50\n")

    def stored(self, name):
        with open(self.settings, encoding="utf-8") as f:
            return next((line.split("=", 1)[1].strip() for line in f if line.startswith(name + "=")), None)

    def start(self):
        self.launch()
        self.wait_for_started()
        return self.program

    def capture(self, n):
        """A full-screen capture by its hotkey, auto-saved as snap<n>.bmp; its bytes once all are written
        (the file grows a band at a time)."""
        self.x.key("ctrl+alt+s")
        return wait_for(lambda: self.complete_bmp(self.snap(n)), 20, f"snap{n}.bmp complete")

    @staticmethod
    def complete_bmp(path):
        """The file's bytes once it holds as many as its header says; None before."""
        try:
            with open(path, "rb") as f:
                data = f.read()
        except OSError:
            return None
        return data if len(data) > 54 and len(data) >= int.from_bytes(data[2:6], "little") else None

    def test_sigterm_ends_as_exit_does_and_after_sigkill_no_earlier_capture_is_written_over(self):
        self.start()
        first = self.capture(1)
        self.program.send_signal(signal.SIGTERM)
        self.assertEqual(self.program.wait(timeout=20), 0)
        self.assertEqual(self.stored("Filename"), "snap2.bmp")
        self.assertEqual(self.stored("JPG"), "80", "every option written, as at Exit")
        self.assertEqual(self.hotkey_probe(), "held", "the hotkeys were released")

        self.start()
        second = self.capture(2)
        # The name moves on in the file as soon as it moves on in the program.
        wait_for(lambda: self.stored("Filename") == "snap3.bmp", 10, "snap3.bmp as the next name in the file")
        self.program.kill()
        self.program.wait(timeout=10)
        self.assertEqual(self.stored("Filename"), "snap3.bmp")

        # Even a name that went back (a file restored from a backup, a power cut before the write)
        # never writes over an earlier run's capture: the first free name is taken.
        with open(self.settings, encoding="utf-8") as f:
            self.write_settings(f.read().replace("Filename=snap3.bmp", "Filename=snap1.bmp"))
        self.start()
        self.capture(3)
        wait_for(lambda: self.stored("Filename") == "snap4.bmp", 10, "snap4.bmp as the next name")
        for n, before in ((1, first), (2, second)):
            with open(self.snap(n), "rb") as f:
                self.assertEqual(f.read(), before, f"snap{n}.bmp unchanged")
        self.program.send_signal(signal.SIGHUP)
        self.assertEqual(self.program.wait(timeout=20), 0)
        self.assertEqual(self.messages(), [])

    def test_the_next_name_survives_the_x_server_going_away(self):
        self.start()
        self.capture(1)
        # The server dies at once, before the program's own write of the new name is due.
        server = self.x.processes[0]
        server.kill()
        server.wait(timeout=10)
        self.program.wait(timeout=20)
        self.assertEqual(self.stored("Filename"), "snap2.bmp")

    def keycode_of(self, keysym):
        for line in self.x.run(["xmodmap", "-pke"]).stdout.splitlines():
            words = line.split()
            if len(words) > 3 and words[3] == keysym:
                return int(words[1])
        return None

    @unittest.skipUnless(shutil.which("xmodmap"), "xmodmap is missing")
    def test_a_new_keyboard_map_moves_the_hotkeys_to_the_new_key_codes(self):
        self.start()
        s_key, q_key = self.keycode_of("s"), self.keycode_of("q")
        self.x.run(["xmodmap", "-e", f"keycode {s_key} = q Q", "-e", f"keycode {q_key} = s S"], check=True)
        # The S key now has another key code: the grab follows it, so another client cannot take it ...
        self.wait_for_hotkeys(passes=2)
        self.assertEqual(self.hotkey_probe(), "refused", "the hotkey grabbed on the new key code")
        # ... and pressing it captures, with no message about a combination being taken.
        self.capture(1)
        self.assertEqual(self.messages(), [])

    def test_a_settings_file_that_cannot_be_written_is_reported_once_and_the_program_goes_on(self):
        # A folder where the file should be: no write can replace it, not even as root. The options
        # read as their defaults, so the captures go to the clipboard only.
        os.remove(self.settings)
        os.makedirs(self.settings)
        self.start()
        for _ in range(3):
            # xclip takes the clipboard over with no picture, and serves it until the program takes it back.
            self.x.spawn(["xclip", "-selection", "clipboard", "-i", "/dev/null"])
            wait_for(lambda: "image/png" not in self.x.clipboard_targets(), 20, "the clipboard without picture")
            self.x.key("ctrl+alt+s")
            wait_for(lambda: "image/png" in self.x.clipboard_targets(), 20, "the capture on the clipboard")
            wait_for(self.messages, 10, "the message about the settings file")
        self.program.send_signal(signal.SIGINT)
        self.assertEqual(self.program.wait(timeout=20), 0)
        texts = self.messages()
        self.assertEqual(len(texts), 1, texts)
        self.assertIn(self.settings, texts[0])


if __name__ == "__main__":
    run_tests()
