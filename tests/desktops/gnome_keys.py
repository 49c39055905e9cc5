#!/usr/bin/python3
"""Type keys into a (headless) GNOME Shell through Mutter's RemoteDesktop D-Bus API.
Adapted from the project's shared desktop scripts.

Usage: gnome_keys.py [--hold] KEY [KEY...]   e.g.  gnome_keys.py Tab Return
--hold: after typing, keep the session (and so the virtual keyboard) until SIGTERM.
KEY is an X keysym name (Tab, Return, Escape, Right, a, ...) or 0xNNNN.
The session must live on one D-Bus connection: Mutter drops it when the
creating client disconnects, so separate `gdbus call`s do not work.

As a module, RemoteInput does the same on a connection the caller holds, and
moves and clicks the pointer too.
"""
import signal
import sys
import time

from gi.repository import Gio, GLib

KEYSYMS = {"Tab": 0xff09, "Return": 0xff0d, "Escape": 0xff1b, "Left": 0xff51,
           "Up": 0xff52, "Right": 0xff53, "Down": 0xff54, "space": 0x20}
BTN_LEFT = 0x110  # evdev code of the left button
SESSION_INTERFACE = "org.gnome.Mutter.RemoteDesktop.Session"


def keysym(name):
    return int(name, 16) if name.startswith("0x") else KEYSYMS.get(name, ord(name[0]))


class RemoteInput:
    """A virtual keyboard and pointer on the seat, for as long as the connection and this session live."""

    def __init__(self, bus):
        self.bus = bus
        self.position = None  # where move_to put the pointer last
        self.session = self._call("/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop",
                                  "CreateSession", None, "(o)").unpack()[0]
        self._session_call("Start")

    def _call(self, path, iface, method, args=None, ret=None):
        return self.bus.call_sync("org.gnome.Mutter.RemoteDesktop", path, iface, method, args,
                                  GLib.VariantType(ret) if ret else None,
                                  Gio.DBusCallFlags.NONE, 10000, None)

    def _session_call(self, method, args=None):
        return self._call(self.session, SESSION_INTERFACE, method, args)

    def keys(self, *names, pause=0.0):
        """Each key pressed and released in turn. Every call returns once Mutter has queued the event."""
        for name in names:
            for pressed in (True, False):
                self._session_call("NotifyKeyboardKeysym", GLib.Variant("(ub)", (keysym(name), pressed)))
                time.sleep(pause)

    def move_to(self, x, y):
        """Absolute motion needs a screen-cast stream, which a headless shell without PipeWire cannot
        give, so the pointer moves by the difference from where it was put last (virtual devices'
        motion is not accelerated). The first move pins it to the top-left corner of the monitor it
        is on, by a move far up and left: Mutter holds a pointer leaving every monitor on the one it
        comes from. That corner must be the desktop's (0, 0)."""
        if self.position is None:
            self._session_call("NotifyPointerMotionRelative", GLib.Variant("(dd)", (-100000.0, -100000.0)))
            self.position = (0, 0)
        dx, dy = x - self.position[0], y - self.position[1]
        self._session_call("NotifyPointerMotionRelative", GLib.Variant("(dd)", (float(dx), float(dy))))
        self.position = (x, y)

    def click(self):
        for pressed in (True, False):
            self._session_call("NotifyPointerButton", GLib.Variant("(ib)", (BTN_LEFT, pressed)))

    def stop(self):
        self._session_call("Stop")


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    remote = RemoteInput(bus)
    hold = "--hold" in sys.argv
    for name in [a for a in sys.argv[1:] if a != "--hold"]:
        remote.keys(name, pause=0.15)
        time.sleep(0.3)
    if hold:
        signal.signal(signal.SIGTERM, lambda *_: None)
        print("holding", flush=True)
        signal.pause()
    remote.stop()


if __name__ == "__main__":
    main()
