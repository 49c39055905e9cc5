"""A private X session for GUI tests: Xvfb on a free display, icewm (which has a system
tray) and helpers that wait for conditions instead of sleeping. Everything started here is
killed when the session closes, whatever happened in the test."""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest


class XSessionError(RuntimeError):
    pass


def wait_for(condition, timeout=20.0, what="condition"):
    """Polls condition() until it returns something truthy; returns that value."""
    deadline = time.monotonic() + timeout
    delay = 0.02
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise XSessionError(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(delay)
        delay = min(delay * 1.5, 0.25)


def copy_program(executable, folder):
    """Copies the program into folder, for a desktop run as another user: the launcher and the
    module it loads the program from, which lies beside it in the build folder. Returns the copy."""
    for path in (executable, os.path.join(os.path.dirname(executable), "libgrabora-app.so")):
        shutil.copy(path, folder)
    return os.path.join(folder, os.path.basename(executable))


def stop_processes(processes):
    """Stops processes that each lead their own session, the last started first."""
    for process in reversed(processes):
        if process.poll() is None:
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
    for process in reversed(processes):
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()


def message_log(path):
    """The lines the program appended to its message log (GRABORA_MESSAGE_LOG=path), as objects."""
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as log:
        return [json.loads(line) for line in log if line.strip()]


def find_on_screen(screen, picture):
    """The top-left corner where the whole picture appears on the screen (both RGB), or None."""
    row = picture.crop((0, 0, picture.width, 1)).tobytes()
    pixels = screen.tobytes()
    start = pixels.find(row)
    while start >= 0:
        if start % 3 == 0:
            x, y = (start // 3) % screen.width, (start // 3) // screen.width
            if x + picture.width <= screen.width and y + picture.height <= screen.height and \
                    screen.crop((x, y, x + picture.width, y + picture.height)).tobytes() == picture.tobytes():
                return x, y
        start = pixels.find(row, start + 1)
    return None


def message_boxes(path):
    """The texts of the message boxes in the program's message log; its tray messages and the events
    it records are left out."""
    return [entry["text"] for entry in message_log(path) if "text" in entry and "kind" not in entry]


def load_picture(path):
    """A picture file as an RGB Pillow image, or None while it cannot be read (yet)."""
    from PIL import Image
    try:
        with Image.open(path) as image:
            return image.convert("RGB")
    except OSError:
        return None


class ProcessSession:
    """A desktop for a test: the processes its _start() spawns and a temporary home, all gone when
    the session closes, whatever happened in the test."""

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        stop_processes(self.processes)
        self.processes = []
        self.home.cleanup()


class XSession(ProcessSession):
    def __init__(self, width=1280, height=800, window_manager=True):
        self.width, self.height = width, height
        self.window_manager = window_manager
        self.processes = []
        self.home = tempfile.TemporaryDirectory(prefix="grabora-gui-")
        self.display = None

    # -- lifecycle -------------------------------------------------------------------
    def _start(self):
        self._start_server()
        if self.window_manager:
            self._start_window_manager()

    def _start_server(self):
        # The server picks a free display number itself and says which: tests that start their
        # servers at the same moment never end up on one display.
        read_end, write_end = os.pipe()
        try:
            server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                       f"{self.width}x{self.height}x24", "-nolisten", "tcp", "-noreset"],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                      start_new_session=True, pass_fds=(write_end,))
            self.processes.append(server)
            os.close(write_end)
            write_end = None
            with os.fdopen(read_end, "r") as announced:
                read_end = None
                number = announced.readline().strip()
        finally:
            for fd in (read_end, write_end):
                if fd is not None:
                    os.close(fd)
        if not number or server.poll() is not None:
            raise XSessionError("the X server did not start")
        self.display = f":{number}"

    def _start_window_manager(self):
        # icewm's shipped key bindings hold Ctrl+Alt+S (and more) once xdg-open exists, as it does
        # with the desktop portals installed; the program's default hotkeys must stay free.
        keys = os.path.join(self.home.name, ".icewm", "keys")
        os.makedirs(os.path.dirname(keys), exist_ok=True)
        if not os.path.exists(keys):
            open(keys, "w").close()
        self.spawn(["icewm", "--replace"])
        wait_for(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.run(["xprop", "-root"]).stdout,
                 20, "the window manager")

    # -- processes -----------------------------------------------------------------
    def env(self, **extra):
        env = dict(os.environ)
        env.update({
            "DISPLAY": self.display or "",
            "HOME": self.home.name,
            "XDG_CONFIG_HOME": os.path.join(self.home.name, "config"),
            "XDG_DATA_HOME": os.path.join(self.home.name, "data"),
            "XDG_RUNTIME_DIR": self.home.name,
            "QT_QPA_PLATFORM": "xcb",
        })
        env.pop("WAYLAND_DISPLAY", None)
        env.update(extra)
        return env

    def program_env(self, **extra):
        """The session's environment for the program under test, which shows its own (Chinese)
        texts unless a test names a locale. The language is asked for through LANGUAGE over the
        C.UTF-8 locale: a Chinese locale is not installed on a bare machine, and a program whose
        locale cannot be set gives its windows ASCII names (WM_NAME) that xdotool cannot match."""
        env = self.env(**extra)
        locale_variables = ("LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE")
        if not any(name in extra for name in locale_variables):
            for name in locale_variables:
                env.pop(name, None)
            env.update(LANG="C.UTF-8", LANGUAGE="zh_CN")
        return env

    def spawn(self, argv, with_display=True, env=None, **kwargs):
        process = subprocess.Popen(argv, env=env or (self.env() if with_display else None),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   start_new_session=True, **kwargs)
        self.processes.append(process)
        return process

    def run(self, argv, check=False, timeout=30, **kwargs):
        return subprocess.run(argv, env=kwargs.pop("env", None) or self.env(), capture_output=True,
                              text=True, check=check, timeout=timeout, **kwargs)

    # -- looking and acting ----------------------------------------------------------
    def windows_named(self, name):
        result = self.run(["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"])
        return [int(w) for w in result.stdout.split()]

    def wait_for_window(self, name, timeout=20.0):
        return wait_for(lambda: self.windows_named(name), timeout, f"a visible window named {name!r}")[0]

    def key(self, *keys, window=None):
        argv = ["xdotool", "key"]
        if window:
            argv += ["--window", str(window)]
        self.run(argv + list(keys), check=True)

    def click(self, x, y, button=1):
        self.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", str(button)], check=True)

    def screenshot(self, path):
        """The whole screen as a PNG through ImageMagick, the way an outside tool sees it."""
        self.run(["import", "-window", "root", path], check=True)
        return path

    def clipboard_picture(self):
        """The clipboard's image/png as an RGB Pillow image, or None while there is none."""
        import io
        from PIL import Image
        result = subprocess.run(["xclip", "-selection", "clipboard", "-t", "image/png", "-o"],
                                env=self.env(), capture_output=True, timeout=10)
        if result.returncode != 0 or not result.stdout:
            return None
        try:
            return Image.open(io.BytesIO(result.stdout)).convert("RGB")
        except OSError:
            return None

    def activate(self, window):
        self.run(["xdotool", "windowactivate", "--sync", str(window)], check=True)

    def paste_png(self, path, window):
        """Another program owns the clipboard with the PNG file and Ctrl+V goes to `window`; returns
        that program, which ends once the pasting program takes the clipboard over."""
        with open(path, "rb") as f:
            owner = self.spawn(["xclip", "-selection", "clipboard", "-t", "image/png", "-i"], stdin=f)
        wait_for(lambda: "image/png" in self.clipboard_targets(), 10, "the other program to own the clipboard")
        self.activate(window)
        self.key("ctrl+v")
        return owner

    def clipboard_targets(self):
        return self.run(["xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"], timeout=10).stdout.split()


# CTest's SKIP_RETURN_CODE for the GUI tests: a run that skipped tests (a tool or a built program
# missing) must not count as passed.
SKIPPED_EXIT_CODE = 77


def run_tests(verbosity=1):
    """Runs the calling module's tests: exit 1 on a failure, SKIPPED_EXIT_CODE when any skipped."""
    result = unittest.main(verbosity=verbosity, exit=False).result
    if not result.wasSuccessful():
        sys.exit(1)
    sys.exit(SKIPPED_EXIT_CODE if result.skipped else 0)
