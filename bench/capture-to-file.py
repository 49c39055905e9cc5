#!/usr/bin/python3
"""How long the real program takes from the full-screen hotkey to the picture on the clipboard and
written to its auto-save file as PNG-24, on a 3840 x 2160 Xvfb screen. Wait is 0, so the capture
runs as soon as the hotkey arrives. Two times run from sending the key: until the program answers
a request for the clipboard's types with image/png (its GUI thread is free again, the picture on
the clipboard), and until the file ends with its closing chunk. Both are upper bounds: they include
the key's way through the server and the polling, a few milliseconds. The program starts in the tray, so no window of its own leaves the screen before a
capture and the scene under it never has to be drawn again. The screen shows the screenshot-like picture of make-screenshots.sh where it has
been made (OUT, default /tmp/grabora-screens), else the bare desktop, which encodes much faster.
Usage: capture-to-file.py PATH/TO/grabora [RUNS]"""

import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "gui"))
from xsession import XSession, message_log, wait_for  # noqa: E402

WIDTH, HEIGHT = 3840, 2160
PNG_END = bytes.fromhex("0000000049454e44ae426082")  # the empty IEND chunk with its checksum
SCENE = os.path.join(os.environ.get("OUT", "/tmp/grabora-screens"), f"shot-{WIDTH}x{HEIGHT}.png")


def complete_png(path):
    try:
        with open(path, "rb") as f:
            f.seek(-len(PNG_END), os.SEEK_END)
            return f.read() == PNG_END
    except OSError:  # not there yet, or shorter than the chunk
        return False


def until(condition, timeout, what):
    """Polls every 2 ms: wait_for's growing pauses would add up to a quarter second to a figure."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(0.002)


def clipboard_has_picture(x):
    return "image/png" in x.run(["xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"], timeout=60).stdout


def milliseconds(times):
    return (f"median {statistics.median(times) * 1000:.0f} ms, min {min(times) * 1000:.0f} ms, "
            f"max {max(times) * 1000:.0f} ms")


def main():
    executable, runs = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 5
    # With a window manager: without one the main window cannot be minimised and is taken off the
    # screen only after a second's wait for one.
    with XSession(WIDTH, HEIGHT) as x:
        scene = "the bare desktop"
        if os.path.exists(SCENE):
            # xwud shows the dump at its own size, in a window of the window manager's placing.
            dump = os.path.join(x.home.name, "scene.xwd")
            x.run(["convert", SCENE, "-depth", "8", "xwd:" + dump], check=True, timeout=120)
            x.spawn(["xwud", "-in", dump])
            # Drawn once the screen no longer compresses to almost nothing, as the bare desktop does.
            shot = os.path.join(x.home.name, "screen.png")
            wait_for(lambda: os.path.getsize(x.screenshot(shot)) > 1e6, 60, "the scene on the screen")
            scene = os.path.basename(SCENE)
        pictures = os.path.join(x.home.name, "shots")
        settings = os.path.join(x.home.name, "config", "Grabora", "Grabora.conf")
        os.makedirs(os.path.dirname(settings))
        with open(settings, "w") as f:
            f.write(f"[Send]\nClipboard=1\nDisk=1\n[Disk]\nFilename={pictures}/snap1.png\n"
                    "[Auto]\nRestore=0\n[Settings]\nWait=0\nStartTray=1\n")
        os.makedirs(pictures)
        log = os.path.join(x.home.name, "messages")
        x.spawn([executable], env=x.env(GRABORA_HOME=x.home.name, GRABORA_MESSAGE_LOG=log))
        wait_for(lambda: any(entry.get("event") == "hotkeys-registered" for entry in message_log(log)), 60,
                 "the hotkeys")
        to_clipboard, to_file = [], []
        for run in range(1, runs + 1):
            # Someone else's text on the clipboard, so that the picture's arrival shows.
            x.spawn(["xclip", "-selection", "clipboard", "-i", "/dev/null"])
            wait_for(lambda: not clipboard_has_picture(x), 30, "the clipboard taken")
            path = os.path.join(pictures, f"snap{run}.png")
            start = time.monotonic()
            subprocess.run(["xdotool", "key", "ctrl+alt+s"], env=x.env(), check=True)
            until(lambda: clipboard_has_picture(x), 60, "the picture on the clipboard")
            to_clipboard.append(time.monotonic() - start)
            until(lambda: complete_png(path), 60, f"{path} complete")
            to_file.append(time.monotonic() - start)
        size = os.path.getsize(os.path.join(pictures, "snap1.png"))
        # One line, the file's figures first: the performance table reads the first median and max.
        print(f"full-screen hotkey (Wait=0) at {WIDTH}x{HEIGHT} ({scene}, PNG-24 of {size / 1e6:.1f} MB), {runs} runs:")
        print(f"on the clipboard and in the complete file {milliseconds(to_file)}; "
              f"on the clipboard alone {milliseconds(to_clipboard)}")

if __name__ == "__main__":
    main()
