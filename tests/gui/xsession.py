"""A private X session for GUI tests: Xvfb on a free display, icewm (which has a system
tray) and helpers that wait for conditions instead of sleeping. Everything started here is
killed when the session closes, whatever happened in the test."""

import os
import signal
import subprocess
import tempfile
import time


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


class XSession:
    def __init__(self, width=1280, height=800, window_manager=True):
        self.width, self.height = width, height
        self.window_manager = window_manager
        self.processes = []
        self.home = tempfile.TemporaryDirectory(prefix="grabora-gui-")
        self.display = None

    # -- lifecycle -------------------------------------------------------------------
    def __enter__(self):
        try:
            self._start_server()
            if self.window_manager:
                self._start_window_manager()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for process in reversed(self.processes):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        self.processes = []
        self.home.cleanup()

    def _start_server(self):
        for number in range(90, 400):
            if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
                continue
            server = self.spawn(["Xvfb", f":{number}", "-screen", "0", f"{self.width}x{self.height}x24",
                                 "-nolisten", "tcp", "-noreset"], with_display=False)
            try:
                wait_for(lambda: os.path.exists(f"/tmp/.X11-unix/X{number}") or server.poll() is not None,
                         10, "the X server socket")
            except XSessionError:
                continue
            if server.poll() is None:
                self.display = f":{number}"
                return
        raise XSessionError("no free X display number")

    def _start_window_manager(self):
        # icewm's own key file binds Alt+Ctrl+S (a browser), one of the program's default
        # hotkeys: whichever client grabs it first wins. An empty key file in the session's home
        # leaves every key to the program.
        config = os.path.join(self.home.name, ".icewm")
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "keys"), "w") as keys:
            keys.write("# no global keys: the program under test owns its hotkeys\n")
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
            # The tests read the program's own (Chinese) texts unless a test asks for a language.
            "LC_MESSAGES": "zh_CN.UTF-8",
        })
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("LANGUAGE", None)
        env.pop("LC_ALL", None)
        env.update(extra)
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

    def clipboard_targets(self):
        return self.run(["xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"], timeout=10).stdout.split()
