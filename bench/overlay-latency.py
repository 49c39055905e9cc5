#!/usr/bin/python3
"""How long the real program takes from the end of a capture's delay to its overlay on the screen,
on a 3840 x 2160 Xvfb screen. Wait is 0, so the delay ends as soon as the region hotkey arrives;
the time runs from sending the key until the overlay window is viewable (an upper bound: it
includes the key's way through the server and the polling, a few milliseconds).
Usage: overlay-latency.py PATH/TO/grabora [RUNS]"""

import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "gui"))
from xsession import XSession, wait_for  # noqa: E402

WIDTH, HEIGHT = 3840, 2160


def overlay_mapped(x):
    tree = x.run(["xwininfo", "-root", "-children"]).stdout
    for line in tree.splitlines():
        if '"Grabora"' in line and f" {WIDTH}x{HEIGHT}+0+0 " in line:
            return "IsViewable" in x.run(["xwininfo", "-id", line.split()[0]]).stdout
    return False


def main():
    executable, runs = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 5
    with XSession(WIDTH, HEIGHT) as x:
        settings = os.path.join(x.home.name, "config", "Grabora", "Grabora.conf")
        os.makedirs(os.path.dirname(settings))
        with open(settings, "w") as f:
            f.write("[Send]\nClipboard=0\n[Auto]\nRestore=0\n[Settings]\nWait=0\n")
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
        print(f"hotkey (Wait=0) to overlay mapped at {WIDTH}x{HEIGHT}: median {statistics.median(times) * 1000:.0f} ms, "
              f"min {min(times) * 1000:.0f} ms, max {max(times) * 1000:.0f} ms over {runs} runs")


if __name__ == "__main__":
    main()
