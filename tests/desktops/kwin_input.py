"""A virtual pointer and keyboard in a (headless) KWin 5.27 through its org_kde_kwin_fake_input Wayland
protocol, spoken through libwayland-client with ctypes (Debian 12 has no client of that protocol and no
Python Wayland binding). KWin 5.27 grants every client that asks; without a libinput device it is
the only way to type or click there.

FakeInput(socket path) moves the pointer, clicks and types the keys named in KEYS.
"""
import ctypes
import os

KEYS = {"Escape": 1, "Return": 28, "Up": 103, "Left": 105, "Right": 106, "Down": 108}  # evdev codes
BTN_LEFT = 0x110
INTERFACE_NAME = b"org_kde_kwin_fake_input"
VERSION = 4  # keyboard_key came with version 4
# The requests in the protocol's order, as libwayland signatures ("f" is 24.8 fixed point).
REQUESTS = [("authenticate", "ss"), ("pointer_motion", "ff"), ("button", "uu"), ("axis", "uf"),
            ("touch_down", "2uff"), ("touch_motion", "2uff"), ("touch_up", "2u"), ("touch_cancel", "2"),
            ("touch_frame", "2"), ("pointer_motion_absolute", "3ff"), ("keyboard_key", "4uu")]
OPCODES = {name: opcode for opcode, (name, _signature) in enumerate(REQUESTS)}


class Message(ctypes.Structure):
    _fields_ = [("name", ctypes.c_char_p), ("signature", ctypes.c_char_p), ("types", ctypes.c_void_p)]


class Interface(ctypes.Structure):
    _fields_ = [("name", ctypes.c_char_p), ("version", ctypes.c_int), ("method_count", ctypes.c_int),
                ("methods", ctypes.POINTER(Message)), ("event_count", ctypes.c_int), ("events", ctypes.c_void_p)]


GLOBAL = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint32, ctypes.c_char_p, ctypes.c_uint32)
GLOBAL_REMOVE = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint32)


def fixed(value):
    return ctypes.c_int32(int(round(value * 256)))


class FakeInput:
    def __init__(self, socket):
        lib = self.lib = ctypes.CDLL("libwayland-client.so.0")
        lib.wl_display_connect.restype = ctypes.c_void_p
        lib.wl_display_connect.argtypes = [ctypes.c_char_p]
        lib.wl_proxy_marshal_flags.restype = ctypes.c_void_p
        lib.wl_proxy_get_version.argtypes = [ctypes.c_void_p]
        lib.wl_proxy_add_listener.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p]
        lib.wl_display_roundtrip.argtypes = [ctypes.c_void_p]
        lib.wl_display_disconnect.argtypes = [ctypes.c_void_p]
        self.display = lib.wl_display_connect(os.fsencode(socket))
        if not self.display:
            raise OSError(f"cannot connect to the Wayland socket {socket}")
        # Every message's types: no request here has an object argument, so none is read.
        self._types = (ctypes.c_void_p * 4)()
        self._methods = (Message * len(REQUESTS))(*[Message(name.encode(), signature.encode(),
                                                            ctypes.cast(self._types, ctypes.c_void_p))
                                                    for name, signature in REQUESTS])
        self._interface = Interface(INTERFACE_NAME, VERSION, len(REQUESTS), self._methods, 0, None)
        self.proxy = self._bind()
        self._request("authenticate", ctypes.c_char_p(b"grabora tests"), ctypes.c_char_p(b"GUI tests"))

    def _bind(self):
        lib, found = self.lib, []
        registry_interface = Interface.in_dll(lib, "wl_registry_interface")
        registry = lib.wl_proxy_marshal_flags(  # wl_display.get_registry
            ctypes.c_void_p(self.display), ctypes.c_uint32(1), ctypes.byref(registry_interface),
            ctypes.c_uint32(lib.wl_proxy_get_version(self.display)), ctypes.c_uint32(0), ctypes.c_void_p(None))
        on_global = GLOBAL(lambda _data, _registry, name, interface, version:
                           found.append((name, version)) if interface == INTERFACE_NAME else None)
        on_remove = GLOBAL_REMOVE(lambda *_: None)
        listener = (ctypes.c_void_p * 2)(ctypes.cast(on_global, ctypes.c_void_p),
                                         ctypes.cast(on_remove, ctypes.c_void_p))
        lib.wl_proxy_add_listener(registry, listener, None)
        lib.wl_display_roundtrip(self.display)
        if not found or found[0][1] < VERSION:
            raise OSError(f"the compositor offers no {INTERFACE_NAME.decode()} of version {VERSION}: {found}")
        self._keep = (registry, on_global, on_remove, listener)
        return lib.wl_proxy_marshal_flags(  # wl_registry.bind
            ctypes.c_void_p(registry), ctypes.c_uint32(0), ctypes.byref(self._interface), ctypes.c_uint32(VERSION),
            ctypes.c_uint32(0), ctypes.c_uint32(found[0][0]), ctypes.c_char_p(INTERFACE_NAME),
            ctypes.c_uint32(VERSION), ctypes.c_void_p(None))

    def _request(self, name, *args):
        """One request, returning once the compositor has handled it."""
        self.lib.wl_proxy_marshal_flags(ctypes.c_void_p(self.proxy), ctypes.c_uint32(OPCODES[name]), None,
                                        ctypes.c_uint32(VERSION), ctypes.c_uint32(0), *args)
        if self.lib.wl_display_roundtrip(self.display) < 0:
            raise OSError(f"the Wayland connection broke at {name}")

    def move_to(self, x, y):
        self._request("pointer_motion_absolute", fixed(x), fixed(y))

    def click(self):
        for state in (1, 0):
            self._request("button", ctypes.c_uint32(BTN_LEFT), ctypes.c_uint32(state))

    def keys(self, *names):
        for name in names:
            for state in (1, 0):
                self._request("keyboard_key", ctypes.c_uint32(KEYS[name]), ctypes.c_uint32(state))

    def close(self):
        if self.display:
            self.lib.wl_display_disconnect(self.display)
            self.display = None

