"""A private headless Wayland desktop for GUI tests: sway (with XWayland) on a headless output,
PipeWire, the desktop portals for sway, and wayvnc, which gives the seat a pointer and keyboard
so that `swaymsg seat seat0 cursor ...` reaches clients, and whose own socket takes key presses
and pointer drags. Runs as an unprivileged user (sway refuses root) inside its own D-Bus session;
everything started here is stopped on close."""

import json
import os
import shutil
import socket
import struct
import subprocess
import tempfile

from xsession import ProcessSession, XSessionError, wait_for

TOOLS = ["sway", "swaymsg", "grim", "wl-paste", "wayvnc", "foot", "pipewire", "dbus-run-session",
         "dbus-update-activation-environment", "/usr/libexec/xdg-desktop-portal",
         "/usr/libexec/xdg-desktop-portal-wlr", "/usr/libexec/xdg-desktop-portal-gtk", "Xwayland"]
# X keysyms of the keys the tests press, as the remote frame buffer protocol names keys.
KEYSYMS = {"ctrl": 0xFFE3, "shift": 0xFFE1, "Escape": 0xFF1B, "Return": 0xFF0D, "Down": 0xFF54}


def missing_tools():
    return [tool for tool in TOOLS if not (shutil.which(tool) or os.access(tool, os.X_OK))]


class WaylandSession(ProcessSession):
    """Must run inside `dbus-run-session` as a user who is not root."""

    def __init__(self, width=1280, height=800, second=None):
        """second: the size of a second output, to the right of the first."""
        self.width, self.height = width, height
        self.second = second
        self.processes = []
        self.home = tempfile.TemporaryDirectory(prefix="grabora-wayland-")
        self.runtime = os.path.join(self.home.name, "runtime")
        os.mkdir(self.runtime, 0o700)
        self.swaysock = None
        self.remote = None
        self.logs = os.path.join(self.home.name, "logs")
        os.mkdir(self.logs)
        # The portal would borrow any other installed desktop's back end (GNOME's, KDE's): it sees
        # only sway's own and the file chooser's.
        self.portals = os.path.join(self.home.name, "portals")
        os.mkdir(self.portals)
        for name in ("wlr.portal", "gtk.portal"):
            os.symlink(os.path.join("/usr/share/xdg-desktop-portal/portals", name), os.path.join(self.portals, name))

    def close(self):
        if self.remote:
            self.remote.close()
            self.remote = None
        # The portal starts the document portal, whose FUSE mount in the runtime folder outlives
        # the processes stopped here and would keep the folder from being removed.
        doc = os.path.join(self.runtime, "doc")
        if os.path.ismount(doc):
            subprocess.run(["fusermount3", "-u", "-z", doc], check=False)
        super().close()

    # -- start-up ----------------------------------------------------------------------
    def _start(self):
        config = os.path.join(self.home.name, "sway.config")
        with open(config, "w") as f:
            if self.second:
                f.write(f"output HEADLESS-2 resolution {self.second[0]}x{self.second[1]} position {self.width} 0\n")
            f.write(f"output HEADLESS-1 resolution {self.width}x{self.height} position 0 0\n"
                    "output * background #204060 solid_color\n"
                    "xwayland force\n"
                    "default_border none\n"
                    "focus_follows_mouse no\n"
                    # The program's window floats: withdrawing it re-lays nothing out, so a picture
                    # taken at once never catches another window redrawing itself.
                    "for_window [title=\"^Grabora\"] floating enable\n")
        env = self.base_env()
        env.update({"WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman",
                    "WLR_HEADLESS_OUTPUTS": "2" if self.second else "1"})
        self.spawn(["sway", "-c", config], env=env, log="sway")
        self.swaysock = wait_for(self._find_swaysock, 30, "sway's IPC socket")
        self.wayland_display, self.x_display = self._session_display()
        wait_for(lambda: len(self.outputs() or []) == (2 if self.second else 1), 20, "sway's outputs")
        names = ["WAYLAND_DISPLAY", "DISPLAY", "SWAYSOCK", "XDG_CURRENT_DESKTOP", "XDG_RUNTIME_DIR",
                 "XDG_SESSION_TYPE", "XDG_DESKTOP_PORTAL_DIR"]
        self.run(["dbus-update-activation-environment"] + names, check=True)
        # In this order: the wlr backend needs PipeWire, the portal needs its backends.
        self.spawn(["pipewire"], log="pipewire")
        wait_for(lambda: os.path.exists(os.path.join(self.runtime, "pipewire-0")), 20, "PipeWire")
        self.spawn(["/usr/libexec/xdg-desktop-portal-wlr"], log="portal-wlr")
        wait_for(lambda: self._bus_has("org.freedesktop.impl.portal.desktop.wlr"), 20, "the wlr portal")
        self.spawn(["/usr/libexec/xdg-desktop-portal-gtk"], log="portal-gtk")
        wait_for(lambda: self._bus_has("org.freedesktop.impl.portal.desktop.gtk"), 20, "the gtk portal")
        self.spawn(["/usr/libexec/xdg-desktop-portal"], log="portal")
        wait_for(self._portal_ready, 30, "the Screenshot portal")
        self.spawn(["wayvnc", "-u", os.path.join(self.runtime, "wayvnc.sock")], log="wayvnc")
        wait_for(lambda: os.path.exists(os.path.join(self.runtime, "wayvnc.sock")), 20, "wayvnc")
        # wayvnc creates its virtual pointer and keyboard after the socket.
        wait_for(lambda: {"pointer", "keyboard"} <= self._input_types(), 20, "wayvnc's pointer and keyboard")

    def _input_types(self):
        result = self.run(["swaymsg", "-t", "get_inputs", "-r"])
        return {device.get("type") for device in json.loads(result.stdout)} if result.returncode == 0 else set()

    def _find_swaysock(self):
        for name in os.listdir(self.runtime):
            if name.startswith("sway-ipc.") and name.endswith(".sock"):
                return os.path.join(self.runtime, name)
        return None

    def _session_display(self):
        """The displays sway hands its own clients (XWayland's is chosen by sway)."""
        path = os.path.join(self.home.name, "displays")
        self.run(["swaymsg", "exec", f"echo \"$WAYLAND_DISPLAY $DISPLAY\" > {path}.part && mv {path}.part {path}"],
                 env=self.base_env() | {"SWAYSOCK": self.swaysock})
        wait_for(lambda: os.path.exists(path), 20, "a client started by sway")
        with open(path) as f:
            words = f.read().split()
        return words[0], (words[1] if len(words) > 1 else None)

    def _bus_has(self, name):
        result = self.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                           "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", f"string:{name}"],
                          timeout=10)
        return result.returncode == 0 and "true" in result.stdout

    def _portal_ready(self):
        result = self.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.portal.Desktop",
                           "/org/freedesktop/portal/desktop", "org.freedesktop.DBus.Properties.Get",
                           "string:org.freedesktop.portal.Screenshot", "string:version"], timeout=10)
        return self._bus_has("org.freedesktop.portal.Desktop") and result.returncode == 0

    # -- processes -----------------------------------------------------------------
    def base_env(self):
        env = {key: value for key, value in os.environ.items()
               if key not in ("DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK", "QT_QPA_PLATFORM")}
        env.update({
            "HOME": self.home.name,
            "XDG_CONFIG_HOME": os.path.join(self.home.name, "config"),
            "XDG_DATA_HOME": os.path.join(self.home.name, "data"),
            "XDG_RUNTIME_DIR": self.runtime,
            "XDG_CURRENT_DESKTOP": "sway",
            "XDG_SESSION_TYPE": "wayland",
            "TMPDIR": self.home.name,
            "XDG_DESKTOP_PORTAL_DIR": self.portals,
        })
        return env

    def env(self, **extra):
        env = self.base_env()
        env.update({"WAYLAND_DISPLAY": self.wayland_display, "SWAYSOCK": self.swaysock or ""})
        if getattr(self, "x_display", None):
            env["DISPLAY"] = self.x_display
        env.update(extra)
        return env

    def spawn(self, argv, env=None, log=None, **kwargs):
        out = open(os.path.join(self.logs, log + ".log"), "ab") if log else subprocess.DEVNULL
        try:
            process = subprocess.Popen(argv, env=env or self.env(), stdout=out, stderr=out,
                                       start_new_session=True, **kwargs)
        finally:
            if log:
                out.close()
        self.processes.append(process)
        return process

    def run(self, argv, check=False, timeout=30, **kwargs):
        env = kwargs.pop("env", None) or (self.env() if self.swaysock else self.base_env())
        return subprocess.run(argv, env=env, capture_output=True, check=check, timeout=timeout, text=True,
                              **kwargs)

    def log(self, name):
        try:
            with open(os.path.join(self.logs, name + ".log"), errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    # -- looking and acting ----------------------------------------------------------
    def swaymsg(self, *words):
        return self.run(["swaymsg"] + list(words), check=True).stdout

    def tree(self):
        return json.loads(self.run(["swaymsg", "-t", "get_tree", "-r"], check=True).stdout)

    def outputs(self):
        result = self.run(["swaymsg", "-t", "get_outputs", "-r"])
        return json.loads(result.stdout) if result.returncode == 0 else None

    def windows(self):
        """Every visible window (leaf container) of the tree, with its pid, app id and rect."""
        found = []

        def walk(node):
            children = node.get("nodes", []) + node.get("floating_nodes", [])
            if not children and node.get("type") in ("con", "floating_con"):
                found.append(node)
            for child in children:
                walk(child)
        walk(self.tree())
        return found

    def wait_for_window(self, predicate, what, timeout=30):
        return wait_for(lambda: next((w for w in self.windows() if predicate(w)), None), timeout, what)

    def screenshot(self, path):
        """The screen as the compositor shows it, through grim."""
        self.run(["grim", path], check=True)
        return path

    def pixel(self, x, y):
        """One pixel of the compositor's own picture of the output, as (r, g, b)."""
        from PIL import Image
        path = os.path.join(self.home.name, "pixel.png")
        with Image.open(self.screenshot(path)) as picture:
            return picture.convert("RGB").getpixel((x, y))

    def pointer(self, x, y):
        self.swaymsg("seat", "seat0", "cursor", "set", str(x), str(y))

    def click(self, x, y):
        # The seat sends the motion before the press, and the client reads them in that order.
        self.pointer(x, y)
        self.swaymsg("seat", "seat0", "cursor", "press", "button1")
        self.swaymsg("seat", "seat0", "cursor", "release", "button1")

    def key(self, *combo):
        """Presses the keys in order and lets them go in reverse (key("ctrl", "t")) through wayvnc's
        keyboard."""
        keysyms = [KEYSYMS.get(name) or ord(name) for name in combo]
        remote = self.remote_input()
        for down, order in ((True, keysyms), (False, reversed(keysyms))):
            for keysym in order:
                remote.key(keysym, down)

    def remote_input(self):
        """wayvnc's pointer and keyboard, whose events reach the compositor as a device's would
        (sway's own cursor commands do not drive a window the compositor moves). One connection
        serves the whole session: a second one made right after the first had closed was seen
        refused."""
        if self.remote is None:
            self.remote = wait_for(lambda: RemoteInput.connect(os.path.join(self.runtime, "wayvnc.sock")), 10,
                                   "a connection to wayvnc")
        return self.remote

    def clipboard_png(self):
        result = subprocess.run(["wl-paste", "--no-newline", "-t", "image/png"], env=self.env(),
                                capture_output=True, timeout=10)
        return result.stdout if result.returncode == 0 else None


class RemoteInput:
    """A client of wayvnc's socket without a password, which speaks the remote frame buffer
    protocol (RFB 3.8) just far enough to send key and pointer events. The connection stays open,
    so every event sent reaches the server in turn."""

    @classmethod
    def connect(cls, path):
        """A connection once the server has taken it; None while it refuses."""
        channel = socket.socket(socket.AF_UNIX)
        channel.settimeout(10)
        try:
            channel.connect(path)
        except ConnectionRefusedError:
            channel.close()
            return None
        return cls(channel)

    def __init__(self, channel):
        self.socket = channel
        try:
            self._read(12)  # the server's version
            self.socket.sendall(b"RFB 003.008\n")
            if 1 not in self._read(self._read(1)[0]):
                raise XSessionError("wayvnc wants a password")
            self.socket.sendall(b"\x01")  # no security
            if struct.unpack(">I", self._read(4))[0] != 0:
                raise XSessionError("wayvnc refused the connection")
            self.socket.sendall(b"\x01")  # shared
            self._read(20)  # size and pixel format
            self._read(struct.unpack(">I", self._read(4))[0])  # the desktop's name
        except BaseException:
            self.close()
            raise

    def close(self):
        self.socket.close()

    def _read(self, count):
        data = b""
        while len(data) < count:
            chunk = self.socket.recv(count - len(data))
            if not chunk:
                raise XSessionError("wayvnc closed the connection")
            data += chunk
        return data

    def key(self, keysym, down):
        self.socket.sendall(struct.pack(">BBxxI", 4, 1 if down else 0, keysym))

    def pointer(self, x, y, buttons=0):
        """The pointer at (x, y) with these buttons held (1 the left one)."""
        self.socket.sendall(struct.pack(">BBHH", 5, buttons, x, y))
