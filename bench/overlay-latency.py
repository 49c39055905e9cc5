#!/usr/bin/python3
"""How long the real program takes to show its capture overlay, Wait 0, median and worst of the runs.

X11 (default): on a 3840 x 2160 Xvfb screen, from sending the region hotkey until the overlay window
is viewable (an upper bound: it includes the key's way through the server and the polling, a few
milliseconds).

--wayland: on headless sway at 1280 x 800, from starting `grabora --region` (a second process that
hands the action to the running one) until sway announces the program's full-screen overlay window
(its window events, read as they come). --screen-read portal|screencopy chooses how the program
reads the screen (GRABORA_SCREEN_READ); by default it chooses itself. Run as root, the desktop runs as
the unprivileged user the Wayland tests use, since sway refuses root.

Usage: overlay-latency.py PATH/TO/grabora [RUNS] [--wayland [--screen-read WAY]]"""

import json
import os
import pwd
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "gui"))
from xsession import XSession, copy_program, wait_for  # noqa: E402

WIDTH, HEIGHT = 3840, 2160
WAYLAND_WIDTH, WAYLAND_HEIGHT = 1280, 800
WAYLAND_GOAL_MS = 80
WAYLAND_USER = "grabora-wayland"


def report(what, times, goal_ms=None):
    median, worst = statistics.median(times) * 1000, max(times) * 1000
    against = f" (goal {goal_ms} ms: {'met' if median <= goal_ms else 'missed'})" if goal_ms else ""
    print(f"{what}: median {median:.0f} ms, worst {worst:.0f} ms, best {min(times) * 1000:.0f} ms "
          f"over {len(times)} runs{against}")


def write_settings(home):
    settings = os.path.join(home, "config", "Grabora", "Grabora.conf")
    os.makedirs(os.path.dirname(settings), exist_ok=True)
    with open(settings, "w") as f:
        f.write("[Send]\nClipboard=0\n[Auto]\nRestore=0\n[Settings]\nWait=0\n")


# -- X11 ---------------------------------------------------------------------------------------
def overlay_mapped(x):
    tree = x.run(["xwininfo", "-root", "-children"]).stdout
    for line in tree.splitlines():
        if '"Grabora"' in line and f" {WIDTH}x{HEIGHT}+0+0 " in line:
            return "IsViewable" in x.run(["xwininfo", "-id", line.split()[0]]).stdout
    return False


def x11(executable, runs):
    with XSession(WIDTH, HEIGHT) as x:
        write_settings(x.home.name)
        x.spawn([executable], env=x.env(GRABORA_HOME=x.home.name,
                                        GRABORA_MESSAGE_LOG=os.path.join(x.home.name, "messages")))
        x.wait_for_window("Grabora")
        times = []
        for _ in range(runs):
            start = time.monotonic()
            subprocess.run(["xdotool", "key", "ctrl+alt+r"], env=x.env(), check=True)
            wait_for(lambda: overlay_mapped(x), 30, "the overlay")
            times.append(time.monotonic() - start)
            x.key("Escape")
            wait_for(lambda: not overlay_mapped(x), 30, "the overlay to close")
        report(f"hotkey (Wait=0) to overlay mapped at {WIDTH}x{HEIGHT}", times)


# -- Wayland -----------------------------------------------------------------------------------
class WindowEvents:
    """sway's window events, each with the moment it arrived."""

    def __init__(self, session):
        self.process = subprocess.Popen(["swaymsg", "-m", "-r", "-t", "subscribe", '["window"]'], env=session.env(),
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                                        start_new_session=True)
        session.processes.append(self.process)
        self.events = []
        self.lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            arrived = time.monotonic()
            try:
                event = json.loads(line)
            except ValueError:
                continue
            with self.lock:
                self.events.append((arrived, event))

    def overlay_shown(self, pid, since):
        """When the program's full-screen window was first announced after since, and its id."""
        with self.lock:
            for arrived, event in self.events:
                container = event.get("container", {})
                if (arrived >= since and event.get("change") != "close" and container.get("pid") == pid
                        and container.get("fullscreen_mode")):
                    return arrived, container["id"]
        return None

    def closed(self, window):
        with self.lock:
            return any(event.get("change") == "close" and event.get("container", {}).get("id") == window
                       for _, event in self.events)


def wayland(executable, runs, screen_read):
    from waylandsession import WaylandSession
    with WaylandSession(WAYLAND_WIDTH, WAYLAND_HEIGHT) as session:
        home = tempfile.mkdtemp(prefix="home-", dir=session.home.name)
        write_settings(home)
        extra = {"GRABORA_HOME": home, "XDG_CONFIG_HOME": os.path.join(home, "config"), "QT_QPA_PLATFORM": "wayland",
                 "GRABORA_MESSAGE_LOG": os.path.join(home, "messages")}
        if screen_read:
            extra["GRABORA_SCREEN_READ"] = screen_read
        env = session.env(**extra)
        events = WindowEvents(session)
        program = session.spawn([executable], env=env, log="grabora")
        session.wait_for_window(lambda w: w.get("pid") == program.pid, "the main window")
        times = []
        for _ in range(runs):
            start = time.monotonic()
            subprocess.run([executable, "--region"], env=env, check=True, timeout=30)
            shown, window = wait_for(lambda: events.overlay_shown(program.pid, start), 30, "the overlay")
            times.append(shown - start)
            # A closed overlay cancels the capture.
            session.swaymsg(f"[con_id={window}]", "kill")
            wait_for(lambda: events.closed(window), 30, "the overlay closed")
        report(f"grabora --region (Wait=0) to overlay shown at {WAYLAND_WIDTH}x{WAYLAND_HEIGHT}, screen read "
               f"{screen_read or 'chosen by the program'}", times, WAYLAND_GOAL_MS)


def wayland_as_user(executable, argv):
    """As root: the desktop as the Wayland tests' unprivileged user, inside its own session bus."""
    try:
        pwd.getpwnam(WAYLAND_USER)
    except KeyError:
        subprocess.run(["useradd", "-m", "-s", "/bin/sh", WAYLAND_USER], check=True)
    folder = tempfile.mkdtemp(prefix="grabora-latency-")
    try:
        os.makedirs(os.path.join(folder, "bench"))
        os.makedirs(os.path.join(folder, "tests", "gui"))
        shutil.copy(os.path.abspath(__file__), os.path.join(folder, "bench"))
        for name in ("waylandsession.py", "xsession.py"):
            shutil.copy(os.path.join(HERE, "..", "tests", "gui", name), os.path.join(folder, "tests", "gui"))
        copied = copy_program(executable, folder)
        subprocess.run(["chown", "-R", WAYLAND_USER, folder], check=True)
        os.chmod(folder, 0o755)
        env = {"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8", "PYTHONDONTWRITEBYTECODE": "1"}
        return subprocess.run(["runuser", "-u", WAYLAND_USER, "--", "env", "-i"] +
                              [f"{k}={v}" for k, v in env.items()] +
                              ["dbus-run-session", "--", "/usr/bin/python3",
                               os.path.join(folder, "bench", os.path.basename(__file__)), copied] + argv,
                              cwd=folder).returncode
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    args = sys.argv[1:]
    flags = [a for a in args if a.startswith("--")]
    executable = os.path.abspath(args[0])
    numbers = [a for a in args[1:] if a.isdigit()]
    runs = int(numbers[0]) if numbers else (9 if "--wayland" in flags else 5)
    if "--wayland" not in flags:
        return x11(executable, runs)
    screen_read = args[args.index("--screen-read") + 1] if "--screen-read" in args else None
    if os.geteuid() == 0:
        return wayland_as_user(executable, args[1:])
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        return subprocess.run(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__)] + args).returncode
    return wayland(executable, runs, screen_read)


if __name__ == "__main__":
    sys.exit(main())
