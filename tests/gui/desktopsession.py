"""A headless desktop stood up by one of the scripts in tests/desktops (GNOME Shell or KWin with their
portals), held open for a test class: the script runs a command that waits, and the tests start their
own clients with the session's environment (its session.env). Must run as a user who is not root;
everything started here is stopped on close."""

import glob
import json
import os
import shlex
import signal
import subprocess
import sys
import tempfile
import time
from urllib.parse import unquote, urlparse

from xsession import ProcessSession, load_picture, stop_processes, wait_for

DESKTOPS = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "desktops")
# The command the script runs inside the session: says where the session is, then waits to be ended.
HOLDER = 'echo "$DESK_DIR" > "$0.part" && mv "$0.part" "$0" && exec sleep 100000'


class DesktopSessionError(RuntimeError):
    pass


# The scripts' status for a desktop that deadlocked in its own start-up (a fault of the desktop,
# not of the program under test): a fresh start is worth a try. GNOME Shell 43 starts ibus-daemon
# with a JavaScript child-setup callback, which its forked copy can deadlock in; under the load of
# a full test run that took four of six starts once.
STUCK_AT_START = 76


class DesktopSession(ProcessSession):
    """Each desktop adds monitors() as (x, y, width, height, primary), input() (move_to, click, keys) and
    changing_parts(pointer spots): what changes in its pictures by itself or with the pointer."""
    SCRIPT = None  # the script in tests/desktops that stands the desktop up
    STARTS = 6     # tries to stand it up when the script says its desktop got stuck starting

    def __init__(self, *options):
        self.options = list(options)
        self.processes = []
        self.script = None
        self.variables = {}
        self.home = tempfile.TemporaryDirectory(prefix="grabora-desktop-")

    # -- start-up ----------------------------------------------------------------------
    def _start(self):
        ready = os.path.join(self.home.name, "ready")
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8",
               "TMPDIR": self.home.name, "PYTHONDONTWRITEBYTECODE": "1"}
        began = time.monotonic()
        for attempt in range(1, self.STARTS + 1):
            with open(os.path.join(self.home.name, "script.log"), "ab") as log:
                self.script = subprocess.Popen([os.path.join(DESKTOPS, self.SCRIPT)] + self.options +
                                               ["--", "sh", "-c", HOLDER, ready],
                                               env=env, stdout=log, stderr=log, start_new_session=True)
            try:
                wait_for(lambda: os.path.exists(ready) or self._script_ended(), 180,
                         f"{self.SCRIPT} to stand the desktop up")
                break
            except DesktopSessionError:
                if self.script.returncode != STUCK_AT_START or attempt == self.STARTS:
                    raise
                print(f"{self.SCRIPT}: the desktop got stuck starting (attempt {attempt}); starting it again",
                      file=sys.stderr, flush=True)
        with open(ready) as f:
            self.desk_dir = f.read().strip()
        seconds = time.monotonic() - began
        with open(os.path.join(self.desk_dir, "session.env")) as f:
            for line in f:
                name, _, value = line.removeprefix("export ").rstrip("\n").partition("=")
                self.variables[name] = shlex.split(value)[0] if value else ""
        print(f"{self.SCRIPT}: desktop up in {seconds:.1f} s", file=sys.stderr, flush=True)

    def _script_ended(self):
        if self.script.poll() is None:
            return False
        raise DesktopSessionError(f"{self.SCRIPT} ended with status {self.script.returncode}: "
                                  f"{self.script_log()[-3000:]}{self.daemon_logs()}")

    def daemon_logs(self):
        """The ends of the logs of a session that failed (the script keeps its folder then)."""
        text = ""
        for folder in glob.glob(os.path.join(self.home.name, "*-sess.*", "log")):
            for name in sorted(os.listdir(folder)):
                with open(os.path.join(folder, name), errors="replace") as f:
                    text += f"\n--- {name}:\n{f.read()[-1500:]}"
        return text

    def script_log(self):
        try:
            with open(os.path.join(self.home.name, "script.log"), errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def close(self):
        stop_processes(self.processes)
        self.processes = []
        if self.script and self.script.poll() is None:
            # The script forwards the signal to its inner part, which ends the session's daemons and
            # the waiting command before the buses go.
            self.script.send_signal(signal.SIGTERM)
            try:
                self.script.wait(60)
            except subprocess.TimeoutExpired:
                os.killpg(self.script.pid, signal.SIGKILL)
                self.script.wait()
        self._unmount()
        self.home.cleanup()

    def _unmount(self):
        """The document portal's file system ($XDG_RUNTIME_DIR/doc) outlives its daemon, which the session
        ends without unmounting it; nothing below it can be removed until it is unmounted."""
        with open("/proc/self/mounts") as mounts:
            points = [line.split()[1] for line in mounts if line.split()[1].startswith(self.home.name + "/")]
        for point in points:
            subprocess.run(["fusermount3", "-u", "-z", point], capture_output=True)

    # -- processes -----------------------------------------------------------------
    def env(self, **extra):
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8", "PYTHONDONTWRITEBYTECODE": "1"}
        env.update(self.variables)
        env.update(extra)
        return env

    def spawn(self, argv, env=None, log=None):
        """argv started in the session, its output appended to the file log (a path) if given."""
        out = open(log, "ab") if log else subprocess.DEVNULL
        try:
            process = subprocess.Popen(argv, env=env or self.env(), stdout=out, stderr=out, start_new_session=True)
        finally:
            if log:
                out.close()
        self.processes.append(process)
        return process

    def run(self, argv, timeout=60, **kwargs):
        return subprocess.run(argv, env=kwargs.pop("env", None) or self.env(), capture_output=True, text=True,
                              timeout=timeout, **kwargs)

    # -- the desktop's own picture -------------------------------------------------------
    def screenshot(self, timeout=40):
        """The whole desktop as the desktop itself pictures it, through the Screenshot portal
        (interactive=false), as RGB. The portal's file goes at once: GNOME writes one name over and over."""
        result = self.run([sys.executable, os.path.join(DESKTOPS, "portal_shot.py"), "--timeout", str(timeout)],
                          timeout=timeout + 30)
        try:
            answer = json.loads(result.stdout)
        except ValueError:
            raise DesktopSessionError(f"portal_shot.py said {result.stdout!r} {result.stderr!r}") from None
        if answer.get("code") != 0:
            raise DesktopSessionError(f"the Screenshot portal answered {answer}")
        path = unquote(urlparse(answer["uri"]).path)
        picture = load_picture(path)
        os.remove(path)
        return picture
