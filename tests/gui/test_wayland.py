"""Captures in a real Wayland desktop: headless sway with XWayland, PipeWire and the desktop
portals. The program runs natively on Wayland (and once under XWayland); its captures go through
the Screenshot portal (GRABORA_SCREEN_READ=portal) except where a test compares the compositor's
screen copy with it, window picking through sway's IPC, and the result must equal what grim shows
of the screen. Run as root (as CI does), the test creates an unprivileged user for
the desktop, since sway refuses root."""

import json
import os
import pwd
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from xsession import XSessionError, copy_program, load_picture, wait_for  # noqa: E402
from waylandsession import WaylandSession, missing_tools  # noqa: E402

try:
    from PIL import Image, ImageChops
except ImportError:
    Image = None

SKIP_RETURN_CODE = 77
USER = "grabora-wayland"
EXECUTABLE = os.environ.get("GRABORA_EXECUTABLE", "")
CLI = os.environ.get("GRABORA_CLI", "")
WIDTH, HEIGHT = 1280, 800
FOOT_BACKGROUND_HEX = "c03020"
FOOT_BACKGROUND = (0xc0, 0x30, 0x20)
# The portal's picture shows the pointer, grim's does not: the tests park it in this corner.
POINTER_CORNER = (WIDTH - 64, HEIGHT - 64, WIDTH, HEIGHT)


def differing_outside(a, b, hole):
    """How many pixels differ between two pictures of the same size, outside the rectangle hole."""
    diff = ImageChops.difference(a, b).convert("L").point(lambda v: 255 if v else 0)
    if hole:
        diff.paste(0, hole)
    return sum(1 for v in diff.getdata() if v)


class WaylandDesktopTest(unittest.TestCase):
    """One desktop for the class: sway with a terminal window, the program started per test."""
    session = None
    second = None  # the size of a second output

    @classmethod
    def setUpClass(cls):
        cls.session = WaylandSession(WIDTH, HEIGHT, cls.second).__enter__()
        # Torn down even when the rest of the set-up fails.
        cls.addClassCleanup(cls.session.close)
        cls.foot = cls.session.spawn(["foot", "-o", f"colors.background={FOOT_BACKGROUND_HEX}", "-o", "cursor.blink=no",
                                      # Its text cursor, drawn differently with and without the focus, unseen.
                                      "-o", f"cursor.color={FOOT_BACKGROUND_HEX} {FOOT_BACKGROUND_HEX}",
                                      "sh", "-c", "printf 'Grabora on Wayland\\n'; sleep 600"], log="foot")
        cls.session.wait_for_window(lambda w: w.get("pid") == cls.foot.pid, "the foot window")
        # Its first frame, which the tests' pictures of the desktop start from.
        wait_for(lambda: cls.session.pixel(10, 400) == FOOT_BACKGROUND, 20, "the foot window drawn")

    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="home-", dir=self.session.home.name)
        self.program = None
        self.addCleanup(self.stop)

    def stop(self):
        if self.program and self.program.poll() is None:
            self.program.terminate()
            try:
                self.program.wait(10)
            except subprocess.TimeoutExpired:
                self.program.kill()
                self.program.wait()
        # A capture action that found no running program started one of its own: it ends too.
        started_as_program = f"^{re.escape(EXECUTABLE)}( |$)"
        strays = subprocess.run(["pgrep", "-a", "-f", started_as_program], capture_output=True,
                                text=True).stdout.splitlines()
        subprocess.run(["pkill", "-TERM", "-f", started_as_program])
        if self.program or strays:
            # The compositor lays the desktop out again once it has seen the programs go.
            wait_for(lambda: all(w.get("pid") == self.foot.pid for w in self.session.windows()), 20,
                     "every window but the terminal's gone")
            self.wait_for_terminal_alone()
        self.assertEqual(strays, [], "a capture action started a program of its own")
        lock = os.path.join(self.session.runtime, "Grabora.lock")
        if os.path.exists(lock):
            os.remove(lock)

    def wait_for_terminal_alone(self):
        """The terminal laid out over the whole first output again and drawn so: the desktop the
        next test starts from."""
        self.session.pointer(WIDTH - 1, HEIGHT - 1)  # grim draws the pointer
        samples = [(WIDTH // 4, HEIGHT // 2), (WIDTH * 3 // 4, HEIGHT // 2)]
        wait_for(lambda: (lambda picture: all(picture.getpixel(p)[:3] == FOOT_BACKGROUND for p in samples))(
            self.grim("alone.png").convert("RGB")), 20, "the terminal alone on the desktop")

    # -- the program -------------------------------------------------------------------
    def env(self, platform="wayland", screen_read="portal"):
        """screen_read: how the program reads the screen (GRABORA_SCREEN_READ), through the portal
        unless a test asks otherwise; None leaves the choice to the program."""
        extra = {} if screen_read is None else {"GRABORA_SCREEN_READ": screen_read}
        return self.session.env(GRABORA_HOME=self.home, QT_QPA_PLATFORM=platform,
                                GRABORA_MESSAGE_LOG=os.path.join(self.home, "messages.jsonl"),
                                XDG_CONFIG_HOME=os.path.join(self.home, "config"), **extra)

    def start(self, platform="wayland", clipboard=0, screen_read="portal", all_screens=0):
        settings = os.path.join(self.home, "config", "Grabora", "Grabora.conf")
        os.makedirs(os.path.dirname(settings), exist_ok=True)
        with open(settings, "w", encoding="utf-8") as f:
            f.write(f"[Send]\nDisk=1\nClipboard={clipboard}\n[Auto]\nRestore=1\n"
                    f"[Settings]\nWait=50\nAllScreens={all_screens}\n")
        # The captures land in this test's own folder, named as the user's pictures folder.
        with open(os.path.join(self.home, "config", "user-dirs.dirs"), "w", encoding="utf-8") as f:
            f.write(f'XDG_PICTURES_DIR="{self.home}"\n')
        self.program = self.session.spawn([EXECUTABLE], env=self.env(platform, screen_read), log="grabora")
        return self.main_window()

    def main_window(self):
        return self.session.wait_for_window(
            lambda w: w.get("pid") == self.program.pid and not w.get("fullscreen_mode"), "the main window")

    def action(self, option, platform="wayland"):
        """A capture action from the command line, handed to the running program."""
        result = subprocess.run([EXECUTABLE, option], env=self.env(platform), timeout=30, capture_output=True)
        self.assertEqual(result.returncode, 0, result.stderr)

    def overlay(self, screen):
        """The capture overlay once it shows: its own pointer cross changes the screen it froze."""
        self.session.wait_for_window(
            lambda w: w.get("pid") == self.program.pid and w.get("fullscreen_mode"), "the capture overlay")
        self.screen_changes(screen, "the overlay's pointer on the screen")

    def screen_changes(self, before, what):
        wait_for(lambda: differing_outside(self.grim("now.png"), before, None) > 0, 20, what)

    def snap(self, n):
        path = os.path.join(self.home, f"snap{n}.bmp")
        self.wait_for_capture(lambda: os.path.exists(path) and load_picture(path), f"snap{n}.bmp")
        return load_picture(path)

    def only_snap(self):
        """The one capture written since the last, taken away (a program started again may number
        its captures on from the last run's)."""
        def written():
            names = [name for name in os.listdir(self.home) if name.startswith("snap") and name.endswith(".bmp")]
            return names and load_picture(os.path.join(self.home, names[0])) and names[0]
        path = os.path.join(self.home, self.wait_for_capture(written, "a capture"))
        picture = load_picture(path)
        os.remove(path)
        return picture

    def wait_for_capture(self, condition, what):
        try:
            return wait_for(condition, 30, what)
        except Exception as error:
            raise AssertionError(f"{error}; messages: {self.messages()!r}; program output: "
                                 f"{self.session.log('grabora')[-2000:]}") from None

    def messages(self):
        path = os.path.join(self.home, "messages.jsonl")
        return open(path, encoding="utf-8").read() if os.path.exists(path) else ""

    def grim(self, name="grim.png"):
        return load_picture(self.session.screenshot(os.path.join(self.home, name)))

    @staticmethod
    def box(window, scale=1):
        r = window["rect"]
        return tuple(int(v * scale) for v in (r["x"], r["y"], r["x"] + r["width"], r["y"] + r["height"]))

    def foot_window(self):
        return self.session.wait_for_window(lambda w: w.get("pid") == self.foot.pid, "the foot window")

    def set_scale(self, scale):
        self.session.swaymsg("output", "HEADLESS-1", "scale", str(scale))
        wait_for(lambda: self.session.outputs()[0]["scale"] == scale, 10, f"scale {scale}")
        self.settled()

    def set_transform(self, transform):
        self.session.swaymsg("output", "HEADLESS-1", "transform", transform)
        wait_for(lambda: self.session.outputs()[0]["transform"] == transform, 10, f"transform {transform}")
        self.settled()

    def settled(self):
        """The windows have drawn themselves for the output as it is now: two pictures in a row agree."""
        last = [self.grim("settling.png")]

        def same_as_last():
            now = self.grim("settling.png")
            same = now.size == last[0].size and differing_outside(now, last[0], None) == 0
            last[0] = now
            return same
        wait_for(same_as_last, 20, "the desktop drawn anew")



class WaylandCaptureTest(WaylandDesktopTest):
    def check_full_screen(self, platform, scale=1, clipboard=0):
        # The program's window is withdrawn for the capture: the picture is the desktop without it,
        # the other windows laid out again as the compositor does when it goes.
        self.session.pointer(WIDTH - 1, HEIGHT - 1)
        desktop = self.grim("desktop.png")
        self.start(platform, clipboard)
        self.action("--full", platform)
        picture = self.snap(1)
        self.assertEqual(picture.size, (WIDTH, HEIGHT))
        self.assertEqual(differing_outside(picture, desktop, POINTER_CORNER), 0, "the capture equals grim's picture")
        return picture, desktop

    def test_full_screen_equals_the_compositor_picture_and_reaches_the_clipboard(self):
        picture, _ = self.check_full_screen("wayland", clipboard=1)
        # Started from the desktop's shortcut, the program has had no input yet: the compositor
        # takes the selection only once the pointer reaches its window.
        own = self.box(self.main_window())
        self.session.pointer((own[0] + own[2]) // 2, (own[1] + own[3]) // 2)
        png = wait_for(self.session.clipboard_png, 20, "a picture on the Wayland clipboard")
        with tempfile.NamedTemporaryFile(suffix=".png", dir=self.home, delete=False) as f:
            f.write(png)
        self.assertEqual(differing_outside(load_picture(f.name), picture, None), 0)

    def clipboard_types(self):
        result = subprocess.run(["wl-paste", "--list-types"], env=self.session.env(), capture_output=True, text=True,
                                timeout=10)
        return result.stdout.split() if result.returncode == 0 else []

    def offering(self, mime_type):
        """The clipboard's types when it offers this one, else None."""
        types = self.clipboard_types()
        return types if mime_type in types else None

    def capture_without_input(self):
        """A full-screen capture handed to the running program while the pointer rests on the
        other window and no key is pressed: no input event ever reaches the program."""
        self.session.pointer(1, 1)
        self.start(clipboard=1)
        self.action("--full")
        return self.snap(1)

    def test_capture_without_input_is_on_the_clipboard_at_once(self):
        picture = self.capture_without_input()
        types = wait_for(lambda: self.offering("image/png"), 20, "image/png offered on the clipboard without any input")
        self.assertIn("image/bmp", types)
        png = wait_for(self.session.clipboard_png, 20, "the picture from the clipboard")
        with tempfile.NamedTemporaryFile(suffix=".png", dir=self.home, delete=False) as f:
            f.write(png)
        self.assertEqual(differing_outside(load_picture(f.name), picture, None), 0)

    def test_another_programs_copy_keeps_the_clipboard(self):
        self.capture_without_input()
        wait_for(lambda: self.offering("image/png"), 20, "the picture on the clipboard")
        subprocess.run(["wl-copy", "copied elsewhere"], env=self.session.env(), check=True, timeout=10)
        wait_for(lambda: self.offering("text/plain"), 20, "the other program's text on the clipboard")
        # A second start hands its command over and returns once the running program has read
        # it, by which time that program has seen the other selection replace its own.
        subprocess.run([EXECUTABLE], env=self.env(), check=True, timeout=30, capture_output=True)
        self.assertNotIn("image/png", self.clipboard_types())
        text = subprocess.run(["wl-paste", "--no-newline"], env=self.session.env(), capture_output=True, text=True,
                              timeout=10).stdout
        self.assertEqual(text, "copied elsewhere")

    def test_region_by_two_clicks_gives_the_exact_rectangle(self):
        self.start()
        foot = self.box(self.foot_window())
        left, top = foot[0] + 30, foot[1] + 20
        right, bottom = left + 200, top + 130
        screen = self.grim()
        self.action("--region")
        self.overlay(screen)
        self.session.click(left, top)
        self.session.pointer(right - 50, bottom - 40)
        self.session.click(right, bottom)
        picture = self.snap(1)
        self.assertEqual(picture.size, (right - left, bottom - top))
        self.assertEqual(differing_outside(picture, screen.crop((left, top, right, bottom)), None), 0)

    def test_a_pin_shows_the_capture_and_its_menu_says_the_desktop_keeps_no_pin_on_top(self):
        self.start()
        foot = self.box(self.foot_window())
        left, top = foot[0] + 30, foot[1] + 20
        right, bottom = left + 200, top + 130
        screen = self.grim()
        self.action("--region")
        self.overlay(screen)
        self.session.click(left, top)
        self.session.click(right, bottom)
        picture = self.snap(1)
        # The main window back on the screen; a click on its status bar gives it the keyboard.
        own = self.box(self.main_window())
        target = (own[0] + 150, own[1] + 250)  # in its settings column
        wait_for(lambda: self.session.pixel(*target) != FOOT_BACKGROUND, 20, "the main window drawn")
        self.session.click((own[0] + own[2]) // 2, own[3] - 4)
        desktop = self.grim("desktop.png")  # what lies under the pin, wherever it goes
        self.session.key("ctrl", "t")
        # The program copied for the desktop's user has no catalogues beside it: it shows its own texts.
        pin = wait_for(self.pin_showing(picture), 30, "the pin showing the capture at its size")

        # It still moves with the left button: the compositor moves it once the program asks, and
        # follows the pointer from then on.
        grab = ((pin[0] + pin[2]) // 2, (pin[1] + pin[3]) // 2)
        remote = self.session.remote_input()
        remote.pointer(*grab)
        remote.pointer(*grab, buttons=1)
        steps = iter(range(1, 200))

        def moved():
            step = next(steps)
            remote.pointer(grab[0] - step, grab[1] - step, buttons=1)
            return self.box(self.session.wait_for_window(lambda w: w.get("name") == "钉图", "the pin")) != pin
        wait_for(moved, 20, "the pin to follow the pointer")
        # Left over the main window's settings column, so that what lies under it is not its picture.
        remote.pointer(*target, buttons=1)
        remote.pointer(*target)
        self.session.pointer(WIDTH - 1, HEIGHT - 1)  # grim draws the pointer
        pin = wait_for(self.pin_showing(picture), 20, "the moved pin showing the capture")

        self.session.pointer((pin[0] + pin[2]) // 2, (pin[1] + pin[3]) // 2)
        self.session.swaymsg("seat", "seat0", "cursor", "press", "button3")
        self.session.swaymsg("seat", "seat0", "cursor", "release", "button3")
        menu = wait_for(lambda: next((entry for entry in self.log_entries() if entry.get("menu") == "pin"), None), 20,
                        "the pin's menu")
        self.assertIn({"text": "此桌面不支持置顶", "enabled": False}, menu["items"])

        # Its opacity submenu (O), one step down from 100 %: what lies under the pin shows through.
        # (Ctrl and the wheel do the same; the X11 test drives that way, which wayvnc's wheel made
        # unreliable here.)
        self.session.pointer(WIDTH - 1, HEIGHT - 1)
        self.session.key("o")
        self.session.key("Down")
        self.session.key("Return")
        below = desktop.crop(pin)
        # Where the picture differs from what is under the pin, the pin shows neither.
        apart = [(x, y) for y in range(0, picture.height, 4) for x in range(0, picture.width, 4)
                 if below.getpixel((x, y)) != picture.getpixel((x, y))]
        self.assertGreater(len(apart), 100, "the pin lies over something else than its own picture")

        def translucent():
            shown = self.grim("pin.png").crop(pin)
            mixed = [p for p in apart if shown.getpixel(p) not in (picture.getpixel(p), below.getpixel(p))]
            return len(mixed) >= len(apart) * 9 // 10
        try:
            wait_for(translucent, 20, "the pin translucent")
        except XSessionError:
            # What shows instead: the picture unchanged (no opacity step), zoomed, or moved.
            shown = self.grim("pin.png").crop(pin)
            boxes = [self.box(w) for w in self.session.windows() if w.get("name") == "钉图"]
            as_picture = sum(1 for p in apart if shown.getpixel(p) == picture.getpixel(p))
            as_below = sum(1 for p in apart if shown.getpixel(p) == below.getpixel(p))
            self.fail(f"the pin not translucent: pins at {boxes}, expected at {pin}; of {len(apart)} sample pixels "
                      f"{as_picture} show the picture and {as_below} what lies under it")
        self.assertIn(pin, [self.box(w) for w in self.session.windows() if w.get("name") == "钉图"])
        self.session.key("Escape")
        wait_for(lambda: not any(w.get("name") == "钉图" for w in self.session.windows()), 20, "the pin closed")
        self.assertIsNone(self.program.poll())

    def pin_showing(self, picture):
        """A condition: the pin's box once the screen shows the whole picture there, else None."""
        def showing():
            pin = next((self.box(w) for w in self.session.windows() if w.get("name") == "钉图"), None)
            shown = pin and pin[2] - pin[0] == picture.width and pin[3] - pin[1] == picture.height and \
                differing_outside(self.grim("pin.png").crop(pin), picture, None) == 0
            return pin if shown else None
        return showing

    def log_entries(self):
        return [json.loads(line) for line in self.messages().splitlines() if line.strip()]

    def test_window_capture_gives_the_window_rectangle_from_sway(self):
        desktop = self.grim("desktop.png")
        self.start()
        screen = self.grim()
        self.action("--window")
        self.overlay(screen)
        # Where the window lies with the program's own withdrawn.
        foot = self.box(self.foot_window())
        shown = self.grim("overlay.png")
        self.session.pointer((foot[0] + foot[2]) // 2, (foot[1] + foot[3]) // 2)
        self.screen_changes(shown, "the window under the pointer marked")
        self.session.click((foot[0] + foot[2]) // 2 + 1, (foot[1] + foot[3]) // 2 + 1)
        picture = self.snap(1)
        self.assertEqual(picture.size, (foot[2] - foot[0], foot[3] - foot[1]))
        corner = (POINTER_CORNER[0] - foot[0], POINTER_CORNER[1] - foot[1], foot[2] - foot[0], foot[3] - foot[1])
        self.assertEqual(differing_outside(picture, desktop.crop(foot), corner), 0)

    def test_scaled_output_gives_device_pixels(self):
        self.set_scale(2)
        self.addCleanup(self.set_scale, 1)
        _, desktop = self.check_full_screen("wayland", scale=2)
        # A region chosen in logical coordinates comes out in device pixels, unblurred.
        os.remove(os.path.join(self.home, "snap1.bmp"))
        screen = self.grim("grim2.png")
        self.action("--region")
        self.overlay(screen)
        self.session.click(50, 60)
        self.session.pointer(120, 100)
        self.session.click(150, 125)
        picture = self.snap(2)
        self.assertEqual(picture.size, (200, 130))
        self.assertEqual(differing_outside(picture, desktop.crop((100, 120, 300, 250)), None), 0)

    def test_program_under_xwayland_captures_through_the_portal(self):
        self.check_full_screen("xcb")

    def test_a_fractional_scale_gives_the_outputs_own_pixels(self):
        self.set_scale(1.5)
        self.addCleanup(self.set_scale, 1)
        desktop = self.grim("desktop.png")
        self.start()
        self.action("--full")
        picture = self.snap(1)
        # The portal rounds the logical size it works from: a row or column may be missing.
        self.assertLessEqual(abs(picture.width - desktop.width) + abs(picture.height - desktop.height), 2)
        # Where the output's last logical pixel falls between device pixels, the portal resamples a
        # sliver (under a thousand pixels here); everything else is the output's own pixels.
        differing = differing_outside(picture, desktop.crop((0, 0) + picture.size), POINTER_CORNER)
        self.assertLess(differing, picture.width * picture.height // 200)

    def test_screencopy_reads_the_desktop_the_portal_shows(self):
        self.session.pointer(WIDTH - 1, HEIGHT - 1)
        desktop = self.grim("desktop.png")
        pictures = {}
        for way in ("portal", "screencopy"):
            self.start(screen_read=way)
            self.action("--full")
            pictures[way] = self.only_snap()
            self.stop()
        self.assertEqual(pictures["screencopy"].size, (WIDTH, HEIGHT))
        self.assertEqual(differing_outside(pictures["screencopy"], pictures["portal"], POINTER_CORNER), 0)
        self.assertEqual(differing_outside(pictures["screencopy"], desktop, POINTER_CORNER), 0)

    def test_screencopy_gives_every_device_pixel_of_scaled_and_turned_outputs(self):
        # The picture is the output as it shows, each of its device pixels as they are (where the
        # portal's picture at 1.5 is a row short and partly resampled).
        for scale, transform, size in ((1.5, "normal", (WIDTH, HEIGHT)), (1, "90", (HEIGHT, WIDTH)),
                                       (1, "flipped-270", (HEIGHT, WIDTH)), (1, "180", (WIDTH, HEIGHT))):
            with self.subTest(scale=scale, transform=transform):
                self.set_scale(scale)
                self.set_transform(transform)
                # The pointer as the other tests keep it, in the output's far corner.
                shown = self.session.outputs()[0]["rect"]
                self.session.pointer(shown["width"] - 1, shown["height"] - 1)
                desktop = self.grim("desktop.png")
                self.start(screen_read="screencopy")
                self.action("--full")
                picture = self.only_snap()
                # The desktop the next capture or test starts from.
                self.set_transform("normal")
                self.set_scale(1)
                self.stop()
                self.assertEqual(picture.size, size)
                corner = (size[0] - 64, size[1] - 64) + size
                self.assertEqual(differing_outside(picture, desktop, corner), 0)

    @unittest.skipUnless(os.path.isfile(CLI), "GRABORA_CLI does not name the command-line tool")
    def test_the_command_line_capture_reads_the_outputs_own_pixels_through_screen_copy(self):
        self.set_scale(1.5)

        def as_before():  # the scale, and the pointer in the far corner where the next test expects it
            self.set_scale(1)
            self.session.pointer(WIDTH - 1, HEIGHT - 1)
        self.addCleanup(as_before)
        shown = self.session.outputs()[0]["rect"]
        self.session.pointer(shown["width"] - 1, shown["height"] - 1)
        desktop = self.grim("desktop.png")
        out = os.path.join(self.home, "cli.png")
        result = subprocess.run([CLI, "capture", "--full", "-o", out], env=self.session.env(), capture_output=True,
                                text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        picture = load_picture(out)
        # Every device pixel, where the portal's picture at 1.5 is a row short.
        self.assertEqual(picture.size, (WIDTH, HEIGHT))
        self.assertEqual(differing_outside(picture, desktop, POINTER_CORNER), 0)

    def test_window_picking_stays_right_capture_after_capture(self):
        # The toolkit's window ids count up like sway's container ids: nothing may confuse them. Each
        # capture is the terminal's window, where sway has it with the program's own withdrawn.
        self.start()
        for n in range(1, 4):
            # The portal's picture shows the pointer: it waits in a corner until the overlay shows.
            self.session.pointer(WIDTH - 1, HEIGHT - 1)
            screen = self.grim()
            self.action("--window")
            self.overlay(screen)
            foot = self.box(self.foot_window())
            shown = self.grim("overlay.png")
            self.session.pointer((foot[0] + foot[2]) // 2, (foot[1] + foot[3]) // 2)
            self.screen_changes(shown, "the window under the pointer marked")
            self.session.click((foot[0] + foot[2]) // 2 + 1, (foot[1] + foot[3]) // 2 + 1)
            picture = self.snap(n)
            self.assertEqual(picture.size, (foot[2] - foot[0], foot[3] - foot[1]), f"capture {n}")
            self.assertEqual(picture.getpixel((picture.width // 2, picture.height * 3 // 4)), FOOT_BACKGROUND,
                             f"capture {n}")

    def test_ending_the_program_during_the_overlay_writes_nothing(self):
        self.start()
        screen = self.grim()
        self.action("--region")
        self.overlay(screen)
        self.session.click(100, 100)
        self.program.terminate()
        self.assertEqual(self.program.wait(20), 0)
        self.assertEqual([name for name in os.listdir(self.home) if name.startswith("snap")], [])


    def test_diagnose_reports_the_portal_way_and_sways_outputs_and_opens_no_window(self):
        self.set_scale(1.5)
        self.addCleanup(self.set_scale, 1)
        # Every window sway opens shows among its window events, up to a tick sent afterwards.
        events = self.session.spawn(["swaymsg", "-m", "-t", "subscribe", '["window", "tick"]'], log="events")
        self.addCleanup(events.kill)
        wait_for(lambda: '"first"' in self.session.log("events"), 20, "the window events subscribed")
        result = subprocess.run([EXECUTABLE, "--diagnose"], env=self.env(), timeout=60, capture_output=True,
                                text=True)
        self.session.run(["swaymsg", "-t", "send_tick", "grabora-diagnosed"], check=True)
        seen = wait_for(lambda: "grabora-diagnosed" in self.session.log("events") and self.session.log("events"),
                        20, "the tick after the report")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertNotRegex(seen.split("grabora-diagnosed")[0], r'"change":\s*"new"', "a window opened")
        self.assertFalse(os.path.exists(os.path.join(self.session.runtime, "Grabora.socket")))

        facts = dict(line.split(": ", 1) for line in result.stdout.splitlines())
        for label, value in (("session-type", "wayland"), ("desktop", "sway"), ("capture-backend", "wayland"),
                             ("qt-platform", "wayland"), ("portal", "present"), ("clipboard", "wayland-data-control"),
                             ("clipboard-detail", "zwlr_data_control_manager_v1"),
                             ("hotkeys", "bind-commands" if facts.get("portal-global-shortcuts") == "absent"
                              else "desktop-portal")):
            self.assertEqual(facts.get(label), value, result.stdout)
        self.assertRegex(facts.get("portal-screenshot", ""), r"^\d+$")
        outputs = [o for o in self.session.outputs() if o.get("active", True)]
        self.assertEqual(facts["sway-outputs"], str(len(outputs)))
        self.assertEqual(facts["outputs"], str(len(outputs)))
        for i, output in enumerate(outputs, 1):
            rect, mode = output["rect"], output["current_mode"]
            expected = {"name": output["name"], "position": f"{rect['x']},{rect['y']}",
                        "logical-size": f"{rect['width']}x{rect['height']}",
                        "scale": f"{output['scale']:g}", "device-size": f"{mode['width']}x{mode['height']}"}
            self.assertEqual({k: facts[f"sway-output.{i}.{k}"] for k in expected}, expected)
            # The toolkit's view: the same output where sway puts it (its scale is its own rounding).
            self.assertEqual({k: facts[f"output.{i}.{k}"] for k in ("name", "position", "logical-size")},
                             {k: expected[k] for k in ("name", "position", "logical-size")})
        self.assertEqual(facts["sway-output.1.scale"], "1.5")

    def test_diagnose_names_the_screen_read(self):
        for way, expected in ((None, ("screencopy", "zwlr_screencopy_manager_v1")),
                              ("portal", ("portal", "GRABORA_SCREEN_READ=portal"))):
            result = subprocess.run([EXECUTABLE, "--diagnose"], env=self.env(screen_read=way), timeout=60,
                                    capture_output=True, text=True, check=True)
            facts = dict(line.split(": ", 1) for line in result.stdout.splitlines())
            self.assertEqual((facts.get("screen-read"), facts.get("screen-read-detail")), expected, result.stdout)


class TwoOutputsTest(WaylandDesktopTest):
    """A laptop with a smaller external monitor to its right."""
    second = (1024, 768)

    def test_full_screen_takes_the_focused_output(self):
        second = "HEADLESS-2"
        self.session.pointer(WIDTH - 1, HEIGHT - 1)
        self.settled()
        desktop = self.grim("desktop.png")
        self.assertEqual(desktop.size, (WIDTH + 1024, HEIGHT))
        self.start()

        # Focusing an output warps the pointer to its centre, where the portal's picture shows it.
        self.session.swaymsg("focus", "output", second)
        self.action("--full")
        pointer = (512 - 20, 384 - 20, 512 + 40, 384 + 50)
        self.assertEqual(differing_outside(self.snap(1), desktop.crop((WIDTH, 0, WIDTH + 1024, 768)), pointer), 0)
        self.session.swaymsg("focus", "output", "HEADLESS-1")
        self.action("--full")
        self.assertEqual(self.snap(2).size, (WIDTH, HEIGHT))

        # A region on the second output, chosen on its own overlay. (Across both outputs is covered
        # on GNOME and KDE: with the seat's cursor commands, headless sway delivers no click to the
        # second output's surface right after one on the first.)
        for n, (left, top, right, bottom) in ((3, (WIDTH + 100, 50, WIDTH + 400, 250)),):
            screen = self.grim()
            self.action("--region")
            wait_for(lambda: {w["output"] for w in self.overlay_windows()} == {"HEADLESS-1", second}, 20,
                     "an overlay on each output")
            self.screen_changes(screen, "the overlays on the screen")
            self.session.click(left, top)
            self.session.pointer(right - 30, bottom - 20)
            self.session.click(right, bottom)
            picture = self.snap(n)
            self.assertEqual(picture.size, (right - left, bottom - top))
            self.assertEqual(differing_outside(picture, desktop.crop((left, top, right, bottom)), None), 0)

    def test_screencopy_composes_every_output_into_the_desktops_picture(self):
        # The program's window opens on the focused output: on the other one sway would warp the
        # pointer there, into the picture.
        self.session.swaymsg("focus", "output", "HEADLESS-1")
        self.session.pointer(WIDTH - 1, HEIGHT - 1)
        self.settled()
        desktop = self.grim("desktop.png")
        self.start(screen_read="screencopy", all_screens=1)
        self.action("--full")
        # Both outputs where the layout puts them, black below the smaller one, as grim shows it.
        picture = self.only_snap()
        self.assertEqual(picture.size, (WIDTH + 1024, HEIGHT))
        self.assertEqual(differing_outside(picture, desktop, POINTER_CORNER), 0)

    def overlay_windows(self):
        """The program's full-screen windows, each with the output it is on."""
        found = []
        for output in self.session.tree().get("nodes", []):
            stack = [output]
            while stack:
                node = stack.pop()
                if node.get("pid") == self.program.pid and node.get("fullscreen_mode"):
                    found.append({"output": output.get("name"), "rect": node.get("rect")})
                stack.extend(node.get("nodes", []) + node.get("floating_nodes", []))
        return found


def run_inner():
    argv = [sys.argv[0]] + [word for word in sys.argv[1:] if word != "--inner"]
    result = unittest.main(argv=argv, exit=False, verbosity=2).result
    return 0 if result.wasSuccessful() else 1


def run_as_user():
    """As root: the desktop runs as an unprivileged user, with copies of the programs and these
    scripts in a folder that user can read (the checkout may lie in root's home)."""
    try:
        pwd.getpwnam(USER)
    except KeyError:
        subprocess.run(["useradd", "-m", "-s", "/bin/sh", USER], check=True)
    folder = tempfile.mkdtemp(prefix="grabora-wayland-test-")
    try:
        for name in ("test_wayland.py", "waylandsession.py", "xsession.py"):
            shutil.copy(os.path.join(HERE, name), folder)
        program = copy_program(EXECUTABLE, folder)
        shutil.chown(folder, USER)
        os.chmod(folder, 0o755)
        # The sway portal always writes /tmp/out.png; one left by another user would block it.
        if os.path.exists("/tmp/out.png"):
            os.remove("/tmp/out.png")
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8", "PYTHONDONTWRITEBYTECODE": "1",
               "GRABORA_EXECUTABLE": program}
        if os.path.isfile(CLI):
            shutil.copy(CLI, folder)
            env["GRABORA_CLI"] = os.path.join(folder, os.path.basename(CLI))
        return subprocess.run(["runuser", "-u", USER, "--", "env", "-i"] + [f"{k}={v}" for k, v in env.items()] +
                              ["dbus-run-session", "--", sys.executable, os.path.join(folder, "test_wayland.py"),
                               "--inner"] + sys.argv[1:], cwd=folder).returncode
    finally:
        # Whatever the inner run left behind (a desktop whose test died) ends with it.
        subprocess.run(["pkill", "-KILL", "-u", USER])
        shutil.rmtree(folder, ignore_errors=True)


def main():
    if "--inner" in sys.argv:
        return run_inner()
    missing = missing_tools() + ([] if Image else ["python3-pil"]) + ([] if shutil.which("runuser") else ["runuser"])
    if missing:
        print(f"SKIPPED: missing tools: {missing}")
        return SKIP_RETURN_CODE
    if not os.path.isfile(EXECUTABLE):
        print("GRABORA_EXECUTABLE does not name the built program")
        return 1
    if os.geteuid() == 0:
        return run_as_user()
    return subprocess.run(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), "--inner"]).returncode


if __name__ == "__main__":
    sys.exit(main())
