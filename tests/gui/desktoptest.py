"""What the tests of the real program on a full desktop (GNOME Shell, KWin) share: the program started
natively on Wayland with auto-save on, its capture actions from a second process, its auto-saved
pictures and message log, picture comparison, and the start as root, which hands the whole run to an
unprivileged user of the desktop's own (the desktops refuse root, and one user per desktop keeps runs
that ctest starts side by side apart). GRABORA_EXECUTABLE names the program."""

import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from xsession import copy_program, load_picture, message_boxes, wait_for

EXECUTABLE = os.environ.get("GRABORA_EXECUTABLE", "")
SKIPPED_EXIT_CODE = 77
HERE = os.path.dirname(os.path.abspath(__file__))
# What a test on a desktop needs of tests/gui; the desktop scripts come along whole.
GUI_MODULES = ["desktoptest.py", "desktopcases.py", "desktopsession.py", "xsession.py"]
# Where the pointer stands when the region overlay opens.
OVERLAY_POINTER = (100, 100)
# What a control's hover frame changes when the main window comes back under the pointer.
HOVER_FRAME_PIXELS = 64


def differing_outside(a, b, holes=()):
    """How many pixels differ between two pictures of the same size, outside the rectangles in holes."""
    from PIL import ImageChops
    diff = ImageChops.difference(a, b).convert("L").point(lambda v: 255 if v else 0)
    for hole in holes:
        diff.paste(0, hole)
    return sum(1 for v in diff.getdata() if v)


class DesktopCaptureTest(unittest.TestCase):
    """One desktop session per class (setUpClass: cls.session); one program and home per test."""
    session = None

    @classmethod
    def start_session(cls, session):
        began = time.monotonic()
        cls.session = session.__enter__()
        # Torn down even when the rest of the set-up fails.
        cls.addClassCleanup(session.close)
        cls.addClassCleanup(lambda: print(f"{cls.__name__}: {time.monotonic() - began:.1f} s with the desktop",
                                          file=sys.stderr, flush=True))

    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="home-", dir=self.session.home.name)
        self.program = None
        self.addCleanup(self.stop)
        self.primary = next(m for m in self.session.monitors() if m[4])
        # The pointer waits in the primary monitor's middle whenever the desktop is pictured.
        self.session.input().move_to(*self.waiting_pointer())

    def waiting_pointer(self):
        x, y, width, height, _primary = self.primary
        return (x + width // 2, y + height // 2)

    def holes(self):
        """What changes by itself in the desktop's pictures, or with the pointer between its two places."""
        return self.session.changing_parts([self.waiting_pointer(), OVERLAY_POINTER])

    def stop(self):
        if self.program and self.program.poll() is None:
            self.program.terminate()
            try:
                self.program.wait(10)
            except subprocess.TimeoutExpired:
                self.program.kill()
                self.program.wait()
        # A program that could not end as it should leaves its instance lock behind.
        lock = os.path.join(self.session.variables["XDG_RUNTIME_DIR"], "Grabora.lock")
        if os.path.exists(lock):
            os.remove(lock)

    # -- the program -------------------------------------------------------------------
    def env(self):
        # Qt's Wayland log says when the compositor has made a window full screen and active: the
        # overlay then has its picture and the keyboard.
        return self.session.env(GRABORA_HOME=self.home, QT_QPA_PLATFORM="wayland",
                                GRABORA_MESSAGE_LOG=os.path.join(self.home, "messages.jsonl"),
                                XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                                QT_LOGGING_RULES="qt.qpa.wayland=true")

    def start(self, *options, wait=50):
        """The program, with auto-save into this test's folder, no clipboard and a capture delay of
        `wait` milliseconds."""
        settings = os.path.join(self.home, "config", "Grabora", "Grabora.conf")
        os.makedirs(os.path.dirname(settings), exist_ok=True)
        with open(settings, "w", encoding="utf-8") as f:
            f.write(f"[Send]\nDisk=1\nClipboard=0\n[Auto]\nRestore=1\n[Settings]\nWait={wait}\n")
        # The captures land in this test's own folder, named as the user's pictures folder.
        with open(os.path.join(self.home, "config", "user-dirs.dirs"), "w", encoding="utf-8") as f:
            f.write(f'XDG_PICTURES_DIR="{self.home}"\n')
        self.program = self.session.spawn([EXECUTABLE, *options], env=self.env(),
                                          log=os.path.join(self.home, "grabora.log"))
        return self.program

    def action(self, option):
        """A capture action from the command line, handed to the running program."""
        result = subprocess.run([EXECUTABLE, option], env=self.env(), timeout=30, capture_output=True)
        self.assertEqual(result.returncode, 0, result.stderr)

    def program_output(self):
        try:
            with open(os.path.join(self.home, "grabora.log"), errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def wait_for_main_window(self):
        wait_for(lambda: "(WindowActive)" in self.program_output(), 60, "the main window active")

    def open_overlay(self):
        """The region overlay, once it has the keyboard. Until then the program may still be waiting
        for its own picture, and GNOME's portal leaves a second request made meanwhile unanswered.
        The overlay's cross shows where the pointer is."""
        self.session.input().move_to(*OVERLAY_POINTER)
        mark, messages = len(self.program_output()), len(self.messages())
        self.action("--region")
        wait_for(lambda: "(WindowFullScreen|WindowActive)" in self.program_output()[mark:] or
                 len(self.messages()) > messages, 60, "the overlay full screen and active")
        self.assertEqual(len(self.messages()), messages, self.diagnosis())

    def overlay_closed(self, *pictures):
        """The screen shows one of the pictures again: the overlay, whose cross changed it, has gone
        (the main window may stay minimised: a Wayland program cannot show it again by itself). The
        main window back under the pointer may show a control's hover frame."""
        counts = []

        def closed():
            now = self.session.screenshot()
            counts[:] = [differing_outside(now, picture, self.holes()) for picture in pictures]
            return min(counts) <= HOVER_FRAME_PIXELS
        try:
            wait_for(closed, 30, "the overlay to close")
        except Exception as error:
            raise AssertionError(f"{error}: pixels differing from each: {counts}") from None

    def choose_region(self, left, top, right, bottom):
        """The first corner by the pointer and Enter, the second by the pointer, two Right arrows and a
        click. Each key waits for the overlay to show the pointer's move: the desktop may deliver a
        key to the program before a motion sent ahead of it."""
        pointer = self.session.input()
        self.move_marks(pointer, left, top)
        pointer.keys("Return")
        self.move_marks(pointer, right - 2, bottom)
        pointer.keys("Right", "Right")
        pointer.click()

    def move_marks(self, pointer, x, y):
        """The pointer moved to (x, y), once the overlay's marks (the cross, the selection's corner)
        have changed the screen beside that point."""
        around = (x - 3, y - 3, x + 4, y + 4)
        before = self.session.screenshot().crop(around)
        pointer.move_to(x, y)
        wait_for(lambda: differing_outside(self.session.screenshot().crop(around), before, ()), 30,
                 f"the overlay's marks at ({x}, {y})")

    def snap(self, n):
        """The n-th auto-saved picture; a message from the program instead fails at once."""
        path = os.path.join(self.home, f"snap{n}.bmp")
        try:
            wait_for(lambda: (os.path.exists(path) and load_picture(path)) or self.messages(), 60, f"snap{n}.bmp")
        except Exception as error:
            raise AssertionError(f"{error}; {self.diagnosis()}") from None
        picture = load_picture(path) if os.path.exists(path) else None
        self.assertIsNotNone(picture, self.diagnosis())
        return picture

    def snaps(self):
        return sorted(name for name in os.listdir(self.home) if name.startswith("snap"))

    def messages(self):
        return message_boxes(os.path.join(self.home, "messages.jsonl"))

    def wait_for_message(self):
        return wait_for(self.messages, 60, "a message from the program")

    def diagnosis(self):
        output = "\n".join(line for line in self.program_output().splitlines()
                           if not line.startswith("qt.qpa.wayland"))
        return f"messages: {self.messages()!r}; program output: {output[-2000:]}"

    # -- the screen --------------------------------------------------------------------
    def screen_changes(self, before, what, holes=()):
        """The desktop's picture once it differs from before (outside holes)."""
        return wait_for(lambda: (lambda now: now if differing_outside(now, before, holes) else None)(
            self.session.screenshot()), 30, what)

    def assertShows(self, picture, expected, holes=(), what="the capture equals the desktop's picture"):
        """picture equals the desktop's picture expected outside holes."""
        self.assertEqual(picture.size, expected.size, what)
        self.assertEqual(differing_outside(picture, expected, holes), 0, f"{what}: pixels differing")


def run_inner():
    """The tests themselves, in the run as the desktop's user."""
    argv = [sys.argv[0]] + [word for word in sys.argv[1:] if word != "--inner"]
    result = unittest.main(argv=argv, exit=False, verbosity=2).result
    if not result.wasSuccessful():
        return 1
    return SKIPPED_EXIT_CODE if result.skipped else 0


def run_as_user(user, module_file, modules):
    """As root: the run goes to `user` (created when missing), with copies of the program, the test modules
    and the desktop scripts in a folder that user can read (the checkout may lie in root's home)."""
    try:
        pwd.getpwnam(user)
    except KeyError:
        subprocess.run(["useradd", "-m", "-s", "/bin/sh", user], check=True)
    folder = tempfile.mkdtemp(prefix=f"{user}-test-")
    try:
        os.mkdir(os.path.join(folder, "gui"))
        for name in GUI_MODULES + modules + [os.path.basename(module_file)]:
            shutil.copy(os.path.join(HERE, name), os.path.join(folder, "gui"))
        shutil.copytree(os.path.join(HERE, os.pardir, "desktops"), os.path.join(folder, "desktops"))
        program = copy_program(EXECUTABLE, folder)
        for root, _dirs, _files in os.walk(folder):
            os.chmod(root, 0o755)
        env = {"PATH": "/usr/local/bin:/usr/bin:/bin", "LANG": "C.UTF-8", "PYTHONDONTWRITEBYTECODE": "1",
               "GRABORA_EXECUTABLE": program}
        argv = [sys.executable, os.path.join(folder, "gui", os.path.basename(module_file)), "--inner"] + sys.argv[1:]
        return subprocess.run(["runuser", "-u", user, "--", "env", "-i"] + [f"{k}={v}" for k, v in env.items()] + argv,
                              cwd=folder).returncode
    finally:
        # Whatever the inner run left behind (a desktop whose test died) ends with it.
        subprocess.run(["pkill", "-KILL", "-u", user])
        shutil.rmtree(folder, ignore_errors=True)


def main(module_file, user, missing, modules):
    """What the desktop's test file does when run: skipped without its tools, as `user` when root."""
    if "--inner" in sys.argv:
        return run_inner()
    try:
        import gi  # noqa: F401
        from PIL import Image  # noqa: F401
    except ImportError as error:
        missing = missing + [str(error)]
    if not shutil.which("runuser"):
        missing = missing + ["runuser"]
    if missing:
        print(f"SKIPPED: missing tools: {missing}")
        return SKIPPED_EXIT_CODE
    if not os.path.isfile(EXECUTABLE):
        print("GRABORA_EXECUTABLE does not name the built program")
        return 1
    if os.geteuid() == 0:
        return run_as_user(user, module_file, modules)
    return subprocess.run([sys.executable, os.path.abspath(module_file), "--inner"] + sys.argv[1:]).returncode
