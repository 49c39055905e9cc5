"""Resident memory of the real program under a private Xvfb with icewm: idle, after pasting a
picture (with the clipboard switched on, so the program also offers it), its peak, and after
closing the window into the tray. Prints one line: idle_kb pasted_kb peak_kb tray_kb.
Usage: python3 bench/program-memory.py PROGRAM PICTURE.png"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "gui"))
from xsession import XSession, wait_for  # noqa: E402


def status_kb(pid, field):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise RuntimeError(f"no {field} for {pid}")


def settled_rss(pid, seconds=1.5):
    """The resident size once it stopped moving for a while."""
    last, since = status_kb(pid, "VmRSS"), time.monotonic()
    while time.monotonic() - since < seconds:
        time.sleep(0.1)
        now = status_kb(pid, "VmRSS")
        if abs(now - last) > 256:
            last, since = now, time.monotonic()
    return last


def main(program, picture):
    with XSession(1600, 1000) as x:
        home = x.home.name
        settings = os.path.join(home, "config", "Grabora", "Grabora.conf")
        os.makedirs(os.path.dirname(settings))
        with open(settings, "w", encoding="utf-8") as f:
            f.write("[Send]\nClipboard=1\nDisk=0\n")
        env = x.env(GRABORA_HOME=home, GRABORA_MESSAGE_LOG=os.path.join(home, "messages.jsonl"))
        process = x.spawn([program], env=env)
        window = x.wait_for_window("Grabora")
        idle = settled_rss(process.pid)

        with open(picture, "rb") as f:
            owner = x.spawn(["xclip", "-selection", "clipboard", "-t", "image/png", "-i"], stdin=f)
        wait_for(lambda: "image/png" in x.clipboard_targets(), 10, "xclip to own the clipboard")
        x.run(["xdotool", "windowactivate", "--sync", str(window)])
        x.key("ctrl+v")
        wait_for(lambda: owner.poll() is not None, 60, "the program to take the clipboard")
        pasted = settled_rss(process.pid)
        peak = status_kb(process.pid, "VmHWM")

        x.key("alt+F4")
        wait_for(lambda: not x.windows_named("Grabora") or process.poll() is not None, 20, "the window to hide")
        tray = settled_rss(process.pid)
        print(idle, pasted, peak, tray)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
