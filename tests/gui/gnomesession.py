"""Headless GNOME Shell 43 on Wayland with its portals (tests/desktops/gnome-session.sh), for a test
class: its monitors' layout and a virtual keyboard and pointer through Mutter's RemoteDesktop API
(headless Mutter has no input devices of its own)."""

import os
import shutil
import sys

from desktopsession import DESKTOPS, DesktopSession, DesktopSessionError

sys.path.insert(0, DESKTOPS)

TOOLS = ["gnome-shell", "gdbus", "gsettings", "dbus-run-session", "dbus-daemon", "dbus-update-activation-environment",
         "/usr/libexec/xdg-desktop-portal", "/usr/libexec/xdg-desktop-portal-gnome"]
# Where the top bar's clock lies, from the middle of a monitor's top edge.
CLOCK_HALF_WIDTH, TOP_BAR_HEIGHT = 110, 32


def missing_tools():
    return [tool for tool in TOOLS if not (shutil.which(tool) or os.access(tool, os.X_OK))]


class GnomeSession(DesktopSession):
    SCRIPT = "gnome-session.sh"

    def __init__(self, monitors=("1280x800",), grant=True):
        options = [word for size in monitors for word in ("--monitor", size)]
        super().__init__(*(options + ([] if grant else ["--no-grant"])))
        self._bus = None
        self._input = None

    def _start(self):
        super()._start()
        # The pointer is placed from the desktop's top-left corner (RemoteInput.move_to), where the hot
        # corner would open the Activities overview.
        result = self.run(["gsettings", "set", "org.gnome.desktop.interface", "enable-hot-corners", "false"])
        if result.returncode != 0:
            raise DesktopSessionError(f"gsettings: {result.stderr}")
        # The seat gets its keyboard with the virtual keyboard's first key, and a key typed before a
        # client has bound the new keyboard is lost: a Shift now, before any client starts. The
        # pointer starts on the top bar's corner; it waits in the middle of the primary monitor.
        self.input().keys("0xffe1")
        x, y, width, height, _primary = next(m for m in self.monitors() if m[4])
        self.input().move_to(x + width // 2, y + height // 2)

    def bus(self):
        """The session's bus, on a connection of this process."""
        if self._bus is None:
            from gi.repository import Gio
            self._bus = Gio.DBusConnection.new_for_address_sync(
                self.variables["DBUS_SESSION_BUS_ADDRESS"],
                Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
                None, None)
        return self._bus

    def input(self):
        """The virtual keyboard and pointer, created on first use and kept for the session (each new one
        would be a new device on the seat)."""
        if self._input is None:
            from gnome_keys import RemoteInput
            self._input = RemoteInput(self.bus())
        return self._input

    def monitors(self):
        """The logical monitors as (x, y, width, height, primary), adapted from the shared desktop scripts'
        gnome_monitors.py."""
        from gi.repository import Gio
        _serial, monitors, logical, _props = self.bus().call_sync(
            "org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig", "org.gnome.Mutter.DisplayConfig",
            "GetCurrentState", None, None, Gio.DBusCallFlags.NONE, 10000, None).unpack()
        modes = {}
        for (connector, *_), mode_list, _properties in monitors:
            for mode in mode_list:
                if mode[6].get("is-current"):
                    modes[connector] = (mode[1], mode[2])
        found = []
        for x, y, _scale, _transform, primary, members, _properties in logical:
            width, height = modes[members[0][0]]
            found.append((x, y, width, height, primary))
        return found

    def changing_parts(self, _pointer_spots):
        """The top bar's clock of every monitor, which turns by itself (GNOME leaves the pointer out of
        its pictures)."""
        return [(x + width // 2 - CLOCK_HALF_WIDTH, y, x + width // 2 + CLOCK_HALF_WIDTH, y + TOP_BAR_HEIGHT)
                for x, y, width, _height, _primary in self.monitors()]

    def close(self):
        self._input = None
        if self._bus is not None:
            self._bus.close_sync(None)
            self._bus = None
        super().close()

    def question_showing(self):
        """Whether GNOME Shell shows a question of the Access portal: the shell exports the question's
        request object right before it opens the dialog and takes the keyboard, and drops it once
        answered."""
        from gi.repository import Gio

        def leaves(path):
            xml = self.bus().call_sync("org.gnome.Shell.Portal", path, "org.freedesktop.DBus.Introspectable",
                                       "Introspect", None, None, Gio.DBusCallFlags.NONE, 10000, None).unpack()[0]
            node = Gio.DBusNodeInfo.new_for_xml(xml)
            if not node.nodes:
                return [path] if node.interfaces else []
            return [leaf for child in node.nodes for leaf in leaves(f"{path}/{child.path}")]
        return bool(leaves("/org/freedesktop/portal/desktop/request"))

    def grant_screenshots(self, answer):
        """What the permission store holds for host programs' screenshots: "yes", "no", or None to forget
        it, so that the next screenshot asks again."""
        from gi.repository import GLib
        store = ("org.freedesktop.impl.portal.PermissionStore", "/org/freedesktop/impl/portal/PermissionStore",
                 "org.freedesktop.impl.portal.PermissionStore")
        if answer is None:
            try:
                self.bus().call_sync(*store, "DeletePermission",
                                     GLib.Variant("(sss)", ("screenshot", "screenshot", "")), None, 0, 10000, None)
            except GLib.Error as error:
                if "NotFound" not in error.message:
                    raise
        else:
            self.bus().call_sync(*store, "SetPermission",
                                 GLib.Variant("(sbssas)", ("screenshot", True, "screenshot", "", [answer])),
                                 None, 0, 10000, None)
