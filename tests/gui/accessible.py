"""Finding and pressing the real program's widgets through the accessibility tree (AT-SPI).
A test class mixes in AccessibleProgram before unittest.TestCase (which starts one bus for the
class) and sets self.app (find_application) and self.x (the XSession)."""

import os
import subprocess
import tempfile

from xsession import wait_for

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
try:
    import pyatspi
except ImportError:  # pragma: no cover - the tests say what is missing
    pyatspi = None


def missing_accessibility():
    """What this machine lacks for walking the tree, as a list of texts."""
    missing = []
    if pyatspi is None:
        missing.append("python3-pyatspi")
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        missing.append("a D-Bus session (run under dbus-run-session)")
    if not os.path.exists(BUS_LAUNCHER):
        missing.append(BUS_LAUNCHER)
    return missing


# The environment that makes Qt publish its widgets on the bus.
ACCESSIBLE_ENV = {"QT_ACCESSIBILITY": "1", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}


class AccessibleProgram:
    @classmethod
    def setUpClass(cls):
        # One accessibility bus for the whole run: the client library keeps its first connection.
        # Its socket goes in a runtime folder of its own: the launcher names the socket after the
        # display alone, so two test runs side by side would otherwise take over each other's bus.
        cls.runtime = tempfile.TemporaryDirectory(prefix="grabora-a11y-")
        cls.bus = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, start_new_session=True,
                                   env=dict(os.environ, XDG_RUNTIME_DIR=cls.runtime.name))

    @classmethod
    def tearDownClass(cls):
        cls.bus.terminate()
        cls.bus.wait(timeout=10)
        cls.runtime.cleanup()

    def applications(self):
        """Every application on the accessibility bus."""
        desktop = pyatspi.Registry.getDesktop(0)
        return [app for app in (desktop.getChildAtIndex(i) for i in range(desktop.childCount)) if app is not None]

    def find_application(self):
        return next((app for app in self.applications() if app.name.lower() == "grabora"), None)

    def nodes(self, root=None):
        stack = [root or self.app]
        while stack:
            node = stack.pop()
            if node is None:
                continue
            yield node
            try:
                stack.extend(node.getChildAtIndex(i) for i in range(node.childCount))
            except Exception:  # a node that went away while walking
                continue

    def widget(self, name, role=None, enabled=None, within=None):
        def look():
            for node in self.nodes(within):
                if node.name != name or (role is not None and node.getRole() != role):
                    continue
                if enabled is not None and node.getState().contains(pyatspi.STATE_ENABLED) != enabled:
                    continue
                if node.getState().contains(pyatspi.STATE_SHOWING):
                    return node
            return None
        return wait_for(look, 20, f"a widget named {name!r}")

    def window(self, title):
        return wait_for(lambda: next((n for n in self.app if n is not None and n.name == title), None), 20,
                        f"the window {title!r}")

    def click(self, node):
        extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.x.click(extents.x + min(8, extents.width // 2), extents.y + extents.height // 2)

    def press(self, node):
        """The widget's own action (press, toggle) through the accessibility tree: for controls of
        a dialog, which must not open another modal window."""
        action = node.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        for wanted in ("Press", "Toggle", "SetFocus"):
            if wanted in names:
                action.doAction(names.index(wanted))
                return
        action.doAction(0)

    def checked(self, node):
        return node.getState().contains(pyatspi.STATE_CHECKED)
