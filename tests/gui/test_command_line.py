"""grabora's own command line on a machine without any display: help, version and mistakes are
answered without one, and a plain start says plainly that there is no display."""

import os
import re
import subprocess
import sys
import unittest

EXECUTABLE = os.environ.get("GRABORA_EXECUTABLE", "")
ACTIONS = ["--region", "--magnifier", "--window", "--full", "--repeat", "--crop"]


def run(*arguments, locale="C"):
    env = {key: value for key, value in os.environ.items()
           if key not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM", "LANGUAGE")}
    env["LC_ALL"] = locale
    return subprocess.run([EXECUTABLE] + list(arguments), env=env, capture_output=True, text=True, timeout=30)


@unittest.skipUnless(os.path.isfile(EXECUTABLE), "GRABORA_EXECUTABLE does not name the built program")
class CommandLineTest(unittest.TestCase):
    def test_help_lists_every_capture_action(self):
        for option in ("--help", "-h"):
            result = run(option)
            self.assertEqual(result.returncode, 0, result.stderr)
            for action in ACTIONS:
                self.assertIn(action, result.stdout)
            self.assertEqual(result.stderr, "")

    def test_the_locale_chooses_the_language(self):
        english = run("--help", locale="en_US.UTF-8").stdout + run("--bogus", locale="en_US.UTF-8").stderr
        self.assertTrue(english.startswith("Usage: grabora [ACTION]\n"), english)
        self.assertIn("--tray", english)
        self.assertIn("grabora: unknown option '--bogus'. Try 'grabora --help'.", english)
        self.assertFalse(re.search("[\u3000-\u9fff\uff00-\uffef]", english), english)
        chinese = run("--help", locale="zh_CN.UTF-8").stdout
        self.assertTrue(chinese.startswith("用法: grabora [操作]\n"), chinese)

    def test_version(self):
        result = run("--version")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertRegex(result.stdout, r"^Grabora \d+\.\d+")

    def test_a_mistake_is_named_with_a_hint_and_exit_status_2(self):
        for arguments, named in ((["--bogus"], "--bogus"), (["--full", "x.png"], "x.png"),
                                 (["--region", "--window"], "--window")):
            with self.subTest(arguments=arguments):
                result = run(*arguments)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, "")
                lines = result.stderr.splitlines()
                self.assertEqual(len(lines), 1, result.stderr)
                self.assertIn(named, lines[0])
                self.assertIn("grabora --help", lines[0])

    def test_without_any_display_a_start_says_so(self):
        for arguments in ([], ["--full"]):
            with self.subTest(arguments=arguments):
                result = run(*arguments)
                self.assertEqual(result.returncode, 1)
                self.assertIn("WAYLAND_DISPLAY", result.stderr)


if __name__ == "__main__":
    unittest.main()
