#!/usr/bin/python3
"""How long one read of the whole screen takes through shared memory and through the socket, on a
3840 x 2160 Xvfb (the median of 9 reads each; see bench/screen_read.cpp).
Usage: screen-read.py [PATH/TO/grabora-screen-read]"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "gui"))
from xsession import XSession  # noqa: E402

WIDTH, HEIGHT = 3840, 2160


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    program = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build", "grabora-screen-read")
    with XSession(WIDTH, HEIGHT, window_manager=False) as x:
        subprocess.run([program], env=x.env(), check=True)


if __name__ == "__main__":
    main()
