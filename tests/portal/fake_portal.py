"""A stand-in for the desktop portal on a private session bus: org.freedesktop.portal.Screenshot,
org.freedesktop.portal.GlobalShortcuts and org.freedesktop.host.portal.Registry (which Debian 12's
portal predates), answering as the test tells it through org.grabora.FakePortal and recording every
call it gets. The interfaces' versions are the test's to choose; one without a version is not
offered."""

import json
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

PATH = "/org/freedesktop/portal/desktop"
CONTROL = "org.grabora.FakePortal"
SCREENSHOT = "org.freedesktop.portal.Screenshot"
SHORTCUTS = "org.freedesktop.portal.GlobalShortcuts"
REGISTRY = "org.freedesktop.host.portal.Registry"
DEFAULT_VERSIONS = {SCREENSHOT: 1, SHORTCUTS: 2}


class Request(dbus.service.Object):
    def __init__(self, portal, bus, path):
        super().__init__(bus, path)
        self.portal = portal
        self.path = path

    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, code, results):
        pass

    @dbus.service.method("org.freedesktop.portal.Request", in_signature="", out_signature="")
    def Close(self):
        self.portal.record("Close", self.path)
        self.remove_from_connection()


class Session(dbus.service.Object):
    def __init__(self, portal, bus, path):
        super().__init__(bus, path)
        self.portal = portal

    @dbus.service.method("org.freedesktop.portal.Session", in_signature="", out_signature="")
    def Close(self):
        self.portal.record("SessionClose")


class FakePortal(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, PATH)
        self.bus = bus
        self.calls = []
        self.screenshot = {"mode": "answer", "code": 0, "results": {}}
        self.triggers = {}
        self.sessions = 0
        self.versions = dict(DEFAULT_VERSIONS)
        self.refusal = {"step": "", "how": ""}
        self.session_shortcuts = {}

    def record(self, name, *arguments):
        self.calls.append(json.dumps([name] + [to_plain(a) for a in arguments]))

    def request(self, sender, options):
        token = str(options.get("handle_token", "t"))
        path = f"{PATH}/request/{sender[1:].replace('.', '_')}/{token}"
        return Request(self, self.bus, path)

    def refused(self, step, request):
        """Whether the test has this step refused: with code 2 (answered shortly) or a D-Bus error."""
        if self.refusal["step"] != step:
            return False
        if self.refusal["how"] == "error":
            request.remove_from_connection()
            raise dbus.exceptions.DBusException("refused", name="org.freedesktop.DBus.Error.AccessDenied")
        GLib.timeout_add(20, lambda: request.Response(dbus.UInt32(2), dbus.Dictionary({}, "sv")) and False)
        return True

    def bound_shortcuts(self, shortcuts):
        return dbus.Array([dbus.Struct((name, dbus.Dictionary(
            {"description": props.get("description", ""),
             "trigger_description": self.triggers.get(str(name), "")}, "sv"))) for name, props in shortcuts],
            signature="(sa{sv})")

    def answer_shortcuts(self, request, shortcuts):
        bound = self.bound_shortcuts(shortcuts)
        GLib.timeout_add(20, lambda: request.Response(dbus.UInt32(0), dbus.Dictionary({"shortcuts": bound}, "sv"))
                         and False)

    # -- the portals ---------------------------------------------------------------
    @dbus.service.method(SCREENSHOT, in_signature="sa{sv}", out_signature="o", sender_keyword="sender")
    def Screenshot(self, parent, options, sender=None):
        self.record("Screenshot", parent, options)
        if self.screenshot["mode"] == "fail":
            raise dbus.exceptions.DBusException("no screenshot here", name="org.freedesktop.DBus.Error.NotSupported")
        request = self.request(sender, options)
        if self.screenshot["mode"] == "answer":
            code, results = self.screenshot["code"], self.screenshot["results"]
            GLib.timeout_add(20, lambda: request.Response(dbus.UInt32(code), dbus.Dictionary(results, "sv")) and False)
        return request.path

    @dbus.service.method(SHORTCUTS, in_signature="a{sv}", out_signature="o", sender_keyword="sender")
    def CreateSession(self, options, sender=None):
        self.record("CreateSession", options)
        request = self.request(sender, options)
        if self.refused("CreateSession", request):
            return request.path
        self.sessions += 1
        session = f"{PATH}/session/{sender[1:].replace('.', '_')}/{options.get('session_handle_token', 's')}"
        Session(self, self.bus, session)
        # Version 1 (KDE Plasma 5.27) registers the shortcuts the session is created with.
        self.session_shortcuts[session] = list(options.get("shortcuts", []))
        GLib.timeout_add(20, lambda: request.Response(
            dbus.UInt32(0), dbus.Dictionary({"session_handle": dbus.ObjectPath(session)}, "sv")) and False)
        return request.path

    @dbus.service.method(SHORTCUTS, in_signature="oa(sa{sv})sa{sv}", out_signature="o", sender_keyword="sender")
    def BindShortcuts(self, session, shortcuts, parent, options, sender=None):
        self.record("BindShortcuts", session, shortcuts, parent, options)
        request = self.request(sender, options)
        if not self.refused("BindShortcuts", request):
            self.answer_shortcuts(request, shortcuts)
        return request.path

    @dbus.service.method(SHORTCUTS, in_signature="oa{sv}", out_signature="o", sender_keyword="sender")
    def ListShortcuts(self, session, options, sender=None):
        self.record("ListShortcuts", session, options)
        request = self.request(sender, options)
        self.answer_shortcuts(request, self.session_shortcuts.get(str(session), []))
        return request.path

    @dbus.service.method(REGISTRY, in_signature="sa{sv}", out_signature="")
    def Register(self, app_id, options):
        if REGISTRY not in self.versions:
            raise dbus.exceptions.DBusException("no such interface", name="org.freedesktop.DBus.Error.UnknownMethod")
        self.record("Register", app_id, options)

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Activated(self, session, shortcut, timestamp, options):
        pass

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface in self.versions and name == "version":
            return dbus.UInt32(self.versions[interface])
        raise dbus.exceptions.DBusException("no such property", name="org.freedesktop.DBus.Error.InvalidArgs")

    # -- what the test controls ----------------------------------------------------------
    @dbus.service.method(CONTROL, in_signature="sus", out_signature="")
    def AnswerScreenshots(self, mode, code, uri):
        """mode: answer (with code, and uri unless it is empty), silent (never answers) or fail."""
        results = {"uri": uri} if uri else {}
        self.screenshot = {"mode": mode, "code": code, "results": results}

    @dbus.service.method(CONTROL, in_signature="a{su}", out_signature="")
    def OfferVersions(self, versions):
        """The interfaces offered and their versions; an empty map restores the defaults."""
        self.versions = {str(k): int(v) for k, v in versions.items()} if versions else dict(DEFAULT_VERSIONS)

    @dbus.service.method(CONTROL, in_signature="ss", out_signature="")
    def RefuseShortcuts(self, step, how):
        """step: CreateSession or BindShortcuts (empty: refuse nothing); how: code2 or error."""
        self.refusal = {"step": step, "how": how}

    @dbus.service.method(CONTROL, in_signature="a{ss}", out_signature="")
    def AssignTriggers(self, triggers):
        self.triggers = {str(k): str(v) for k, v in triggers.items()}

    @dbus.service.method(CONTROL, in_signature="os", out_signature="")
    def Activate(self, session, shortcut):
        self.Activated(session, shortcut, dbus.UInt64(0), dbus.Dictionary({}, "sv"))

    @dbus.service.method(CONTROL, in_signature="", out_signature="as")
    def TakeCalls(self):
        calls, self.calls = self.calls, []
        return calls


def to_plain(value):
    if isinstance(value, (dbus.Dictionary, dict)):
        return {str(k): to_plain(v) for k, v in value.items()}
    if isinstance(value, (dbus.Array, dbus.Struct, list, tuple)):
        return [to_plain(v) for v in value]
    if isinstance(value, dbus.Boolean):
        return bool(value)
    if isinstance(value, (dbus.UInt32, dbus.Int32, dbus.UInt64, dbus.Int64)):
        return int(value)
    return str(value)


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    portal = FakePortal(bus)
    name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus)
    print("ready", flush=True)
    GLib.MainLoop().run()
    del portal, name


if __name__ == "__main__":
    sys.exit(main())
