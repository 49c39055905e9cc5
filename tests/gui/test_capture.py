"""Captures in the real program under a private X server: hotkeys, region choice with clicks and
keys, cancelling, window picking, repeating, a hotkey another client holds, and what the overlay
shows. GRABORA_EXECUTABLE names the program, GRABORA_X_HELPER the second X client
(tests/gui/XcbTestHelper.cpp), GRABORA_CLI the command-line tool, whose capture is tested too."""

import os
import signal
import shutil
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from capture_session import CTRL_ALT, EXECUTABLE, HELPER, CaptureSessionTest, Image  # noqa: E402
from xsession import XSession, run_tests, wait_for  # noqa: E402

CLI = os.environ.get("GRABORA_CLI", "")
FULL_SCREEN_REFUSAL = ("Grabora 不能指定“捕捉屏幕”的快捷键，\n因为该快捷键已被使用。\nAlt + Ctrl + S"
                       "\n转到菜单「设置 - 快捷键」设置其他组合键。")
MISSING = [tool for tool in ("Xvfb", "icewm", "xdotool", "xwininfo", "import") if not shutil.which(tool)]

WIDTH, HEIGHT = CaptureSessionTest.WIDTH, CaptureSessionTest.HEIGHT
BLACK, CYAN = (0, 0, 0), (0, 255, 255)  # not-xor red over black keeps red 0 and inverts the rest


@unittest.skipUnless(os.path.isfile(EXECUTABLE), "GRABORA_EXECUTABLE does not name the built program")
@unittest.skipUnless(os.path.isfile(HELPER), "GRABORA_X_HELPER does not name the test helper")
@unittest.skipIf(MISSING or Image is None, f"missing tools: {MISSING or 'Pillow'}")
class CaptureTest(CaptureSessionTest):
    # -- the program -------------------------------------------------------------------
    def start(self, restore=0, shade=0, hotkeys="", tray=0, drag_select=0):
        self.write_settings(f"[Send]\nDisk=1\nClipboard=0\n[Auto]\nRestore={restore}\n"
                            f"[Settings]\nWait=50\nShade={shade}\nStartTray={tray}\nDragSelect={drag_select}\n"
                            f"{hotkeys}")
        self.launch()
        if not tray:
            wait_for(self.main_windows, 20, "the main window")
        return self.program

    def main_windows(self):
        out = self.x.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.program.pid),
                          "--name", "^Grabora$"]).stdout
        # Not the tray icon (embedded in icewm's tray), not the overlay.
        return [int(w) for w in out.split() if int(w) != self.overlay()
                and "TrayEmbedder" not in self.x.run(["xwininfo", "-children", "-id", w]).stdout]

    # -- the overlay -------------------------------------------------------------------
    def overlay(self):
        """The program's full-screen window once it is mapped; None while there is none."""
        return self.overlay_over((0, 0, WIDTH, HEIGHT))

    def open_overlay(self, *keys):
        self.x.run(["xdotool", "mousemove", "--sync", "640", "400"], check=True)
        self.x.key(*keys)
        wait_for(self.overlay, 20, "the capture overlay")

    def wait_overlay_closed(self):
        wait_for(lambda: self.overlay() is None, 20, "the overlay to close")

    def input_free(self):
        """Nobody holds the keyboard or the pointer."""
        probe = subprocess.run([HELPER, "grab-input"], capture_output=True, text=True, env=self.x.env(), timeout=10)
        return probe.stdout.strip() == "free"

    def set_wm_state(self, window, state):
        subprocess.run([HELPER, "wm-state", str(window), state], check=True, env=self.x.env(), timeout=10)

    def net_wm_state(self, window):
        return self.x.run(["xprop", "-id", str(window), "_NET_WM_STATE"]).stdout

    def geometry(self, window):
        info = self.x.run(["xwininfo", "-id", str(window)]).stdout
        values = {line.split(":")[0].strip(): line.split(":", 1)[1].strip()
                  for line in info.splitlines() if ":" in line}
        return tuple(int(values[key]) for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def assertOnly(self, colour, image, what, outside=None):
        """Every pixel of the image is the colour, but those inside the box `outside` (l, t, r, b)."""
        l, t, r, b = outside or (0, 0, 0, 0)
        width = image.width
        others = [(i % width, i // width) for i, p in enumerate(image.getdata())
                  if p != colour and not (l <= i % width < r and t <= i // width < b)]
        self.assertFalse(others, f"{what}: {len(others)} pixels are not the desktop, first {others[:3]}")

    # -- the tests ---------------------------------------------------------------------
    def test_full_screen_hotkey_saves_the_screen_as_an_outside_tool_sees_it(self):
        self.start()
        self.wait_for_hotkeys()
        self.panel(100, 100, 200, 100, "C86432")
        self.x.key("ctrl+alt+s")
        snap = self.wait_for_snap(1)
        # The main window stays minimised (Restore off), so the screen is as it was captured.
        self.assertSameImages(self.screen(), snap)
        self.assertEqual(self.messages(), [])

    def main_window(self):
        """The program's main window: its largest top-level window named Grabora."""
        windows = wait_for(self.main_windows, 20, "the main window")
        return max(windows, key=lambda w: self.geometry(w)[2] * self.geometry(w)[3])

    def test_a_maximised_window_is_not_in_its_captures_and_comes_back_maximised(self):
        # icewm's bare desktop is black; what is not black before the program starts is its task bar,
        # left out of the comparisons.
        desktop, before = BLACK, self.screen()
        bar_top = min([y for y in range(HEIGHT) if any(before.getpixel((x, y)) != desktop for x in range(0, WIDTH, 4))]
                      or [HEIGHT])
        task_bar = (0, bar_top, WIDTH, HEIGHT)
        self.start(restore=1)
        self.wait_for_hotkeys()
        window = self.main_window()
        settings_panel = (40, HEIGHT // 2)  # the view would show the capture itself
        snaps = 0
        for state, marks in (("maximised", ("_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ")),):
            def shown_as_asked():
                return self.main_windows() and all(mark in self.net_wm_state(window) for mark in marks) \
                    and self.geometry(window)[2] >= WIDTH - 10
            self.set_wm_state(window, state)
            wait_for(shown_as_asked, 20, f"the main window {state}")
            self.wait_for_screen(lambda s: s.getpixel(settings_panel) != desktop, "the program on screen")

            # The full screen: the desktop alone, as the program saw it once it had gone.
            self.x.key("ctrl+alt+s")
            snaps += 1
            self.assertOnly(desktop, self.wait_for_snap(snaps), f"full-screen capture of the {state} window", task_bar)
            wait_for(shown_as_asked, 20, f"the main window {state} again after the capture")

            # The region overlay shows the frozen desktop and the cross at the pointer, nothing else.
            self.open_overlay("ctrl+alt+r")
            overlay = self.wait_for_screen(lambda s: s.getpixel(settings_panel) == desktop, "the frozen desktop")
            self.assertOnly(desktop, overlay.crop((0, 0, WIDTH, bar_top)), f"region overlay over the {state} window",
                            (619, 379, 661, 421))
            self.x.key("Escape")
            self.wait_overlay_closed()
            wait_for(shown_as_asked, 20, f"the main window {state} again after the cancel")
            self.set_wm_state(window, "normal")
            wait_for(lambda: not any(mark in self.net_wm_state(window) for mark in marks), 20, "the window normal")
        self.assertEqual(self.messages(), [])

    def test_without_a_window_manager_the_window_is_withdrawn_for_the_capture_and_comes_back(self):
        # Nobody answers the request to iconify: the program must take its window off itself.
        self.x.processes[1].terminate()
        self.x.processes[1].wait(timeout=10)
        desktop = (0xC8, 0x64, 0x32)
        self.panel(0, 0, WIDTH, HEIGHT, "C86432")
        self.start()
        self.wait_for_hotkeys()
        left, top, width, height = self.geometry(self.main_window())
        settings_panel = (max(0, left) + 40, max(0, top) + height // 2)
        self.wait_for_screen(lambda s: s.getpixel(settings_panel) != desktop, "the program on screen")
        self.x.key("ctrl+alt+s")
        self.assertOnly(desktop, self.wait_for_snap(1), "full-screen capture without a window manager")
        self.wait_for_screen(lambda s: s.getpixel(settings_panel) != desktop, "the program back on screen")
        self.assertEqual(self.messages(), [])

    def test_region_from_two_clicks_then_repeat_gives_that_rectangle_twice(self):
        self.start()
        self.wait_for_hotkeys()
        self.panel(0, 0, WIDTH, HEIGHT - 40, "3C78B4")
        self.panel(150, 130, 60, 40, "F0F0F0")
        before = self.screen()
        self.open_overlay("ctrl+alt+r")
        self.move(100, 120)
        self.x.run(["xdotool", "click", "1"], check=True)
        self.move(300, 270)
        self.x.run(["xdotool", "click", "1"], check=True)
        first = self.wait_for_snap(1)
        self.assertSameImages(before.crop((100, 120, 300, 270)), first)
        self.wait_overlay_closed()

        self.x.key("ctrl+alt+l")
        again = self.wait_for_snap(2)
        self.assertSameImages(first, again)

    def test_enter_and_the_arrow_keys_choose_the_corners(self):
        self.start()
        self.wait_for_hotkeys()
        self.panel(0, 0, WIDTH, HEIGHT - 40, "3C78B4")
        self.panel(60, 60, 10, 10, "FFFF00")
        before = self.screen()
        self.open_overlay("ctrl+alt+r")
        self.move(52, 61)
        self.x.key("Left", "Left", "Up", "Return")  # first corner (50, 60)
        self.move(81, 90)
        self.x.key("Right", "Down", "Return")  # second corner (82, 91)
        snap = self.wait_for_snap(1)
        self.assertSameImages(before.crop((50, 60, 82, 91)), snap)

    def test_with_the_keyboard_alone_the_first_corner_starts_where_the_pointer_is(self):
        self.start()
        self.wait_for_hotkeys()
        self.panel(0, 0, WIDTH, HEIGHT - 40, "3C78B4")
        self.panel(100, 80, 8, 6, "FFFF00")
        before = self.screen()
        self.move(100, 80)
        self.x.key("ctrl+alt+r")
        wait_for(self.overlay, 20, "the capture overlay")
        self.x.key("Return")  # first corner where the pointer already was
        self.x.key(*(["Right"] * 12 + ["Down"] * 9 + ["Return"]))
        snap = self.wait_for_snap(1)
        self.assertSameImages(before.crop((100, 80, 112, 89)), snap)

    def test_a_guided_region_is_taken_by_a_drag_over_the_dimmed_screen(self):
        self.start(drag_select=1)
        self.wait_for_hotkeys()
        self.panel(0, 0, WIDTH, HEIGHT - 40, "3C78B4")
        self.panel(150, 130, 60, 40, "F0F0F0")
        before = self.screen()
        self.open_overlay("ctrl+alt+r")
        self.move(100, 120)
        self.x.run(["xdotool", "mousedown", "1"], check=True)
        self.move(200, 200)
        self.move(300, 270)
        # The selection shows as it is; the rest of the screen at half its brightness.
        dimmed = tuple(v >> 1 for v in before.getpixel((500, 500)))
        wait_for(lambda: self.screen().getpixel((500, 500)) == dimmed, 10, "the screen dimmed outside the selection")
        shown = self.screen()
        self.assertEqual(shown.getpixel((180, 150)), before.getpixel((180, 150)))
        self.x.run(["xdotool", "mouseup", "1"], check=True)
        self.assertSameImages(before.crop((100, 120, 300, 270)), self.wait_for_snap(1))

    def test_the_guided_selector_copies_a_colour_and_measures_without_taking_anything(self):
        self.start(drag_select=1)
        self.wait_for_hotkeys()
        self.panel(0, 0, WIDTH, HEIGHT - 40, "3C78B4")
        self.panel(150, 130, 20, 20, "F0A010")
        self.open_overlay("ctrl+alt+r")
        self.move(160, 140)
        self.x.key("c")
        clipboard = lambda: self.x.run(["xclip", "-selection", "clipboard", "-o"]).stdout
        wait_for(lambda: clipboard() == "#f0a010", 10, "the colour under the pointer on the clipboard")
        # Held, M draws the measure from where it went down; its pixels are shown not-xor red
        # over the dimmed screen (green and blue inverted).
        self.x.run(["xdotool", "keydown", "m"], check=True)
        self.move(260, 140)
        dimmed = (0x3C >> 1, 0x78 >> 1, 0xB4 >> 1)
        on_line = (dimmed[0], 255 - dimmed[1], 255 - dimmed[2])
        wait_for(lambda: self.screen().getpixel((210, 140)) == on_line, 10, "the measuring line")
        # Held past the server's repeat delay (660 ms), the key comes as releases and presses.
        time.sleep(1.5)
        self.move(360, 240)
        wait_for(lambda: self.screen().getpixel((260, 190)) == on_line, 10, "the line from the start kept through key repeats")
        self.x.run(["xdotool", "keyup", "m"], check=True)
        wait_for(lambda: self.screen().getpixel((210, 140)) == dimmed, 10, "the line gone with the key")
        self.x.key("Escape")
        self.wait_overlay_closed()
        self.assertEqual(sorted(name for name in os.listdir(self.home) if name.startswith("snap")), [])
        self.assertEqual(clipboard(), "#f0a010")

    def test_escape_cancels_writing_nothing_and_restores_the_window(self):
        self.start(restore=1)
        self.wait_for_hotkeys()
        self.x.key("ctrl+alt+s")
        self.wait_for_snap(1)
        wait_for(self.main_windows, 20, "the main window restored")
        self.open_overlay("ctrl+alt+r")
        wait_for(lambda: not self.main_windows(), 20, "the main window minimised")
        self.move(100, 100)
        self.x.key("Escape")
        wait_for(self.main_windows, 20, "the main window restored after the cancel")
        self.wait_overlay_closed()
        # The next capture takes the next name: the cancel wrote nothing.
        self.panel(0, 0, WIDTH, HEIGHT, "000000")
        self.x.key("ctrl+alt+s")
        self.assertEqual(self.wait_for_snap(2).getpixel((10, 10)), (0, 0, 0))
        self.assertFalse(os.path.exists(self.snap(3)))

    def test_ending_the_program_during_the_overlay_writes_nothing(self):
        self.start()
        self.wait_for_hotkeys()
        self.open_overlay("ctrl+alt+r")
        self.x.click(200, 200)  # the first corner
        self.program.send_signal(signal.SIGTERM)
        self.assertEqual(self.program.wait(timeout=20), 0)
        self.assertEqual(sorted(name for name in os.listdir(self.home) if name.startswith("snap")), [])

    def test_window_capture_takes_the_window_under_the_pointer_masking_the_rest(self):
        self.start(shade=1)
        self.wait_for_hotkeys()
        window, _ = self.helper("window", 300, 200, 320, 180, "20A040")
        info = wait_for(lambda: (lambda s: s if "Map State: IsViewable" in s else None)(
            self.x.run(["xwininfo", "-id", _]).stdout), 20, "the test window mapped")
        values = {line.split(":")[0].strip(): line.split(":", 1)[1].strip() for line in info.splitlines() if ":" in line}
        left, top = int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])
        width, height = int(values["Width"]), int(values["Height"])
        self.open_overlay("ctrl+alt+w")
        self.move(left + width // 2, top + height // 2)
        # The highlight: a thick red frame centred one pixel outside the window; the rest tinted
        # on every other pixel.
        shown = self.wait_for_screen(lambda s: s.getpixel((left - 1, top + height // 2)) == (255, 0, 0),
                                     "the window highlighted")
        self.assertEqual(shown.getpixel((left + width // 2, top + height // 2)), (0x20, 0xA0, 0x40))
        outside = [shown.getpixel((x, 5)) for x in (40, 41)]
        self.assertNotEqual(outside[0], outside[1], "the mask tints every other pixel")
        self.x.run(["xdotool", "click", "1"], check=True)
        snap = self.wait_for_snap(1)
        self.assertEqual(snap.size, (width, height))
        self.assertEqual(snap.getpixel((width // 2, height // 2)), (0x20, 0xA0, 0x40))

    def test_the_overlay_shows_the_cross_the_rectangle_and_the_magnifier_at_the_screen_edge(self):
        background, inverted = (0x40, 0x80, 0xC0), (0x40, 0x7F, 0x3F)  # not-xor red keeps red, inverts the rest
        self.start()
        self.wait_for_hotkeys()
        self.panel(0, 0, WIDTH, HEIGHT, "4080C0")
        self.open_overlay("ctrl+alt+r")
        self.move(400, 300)
        cross = self.wait_for_screen(lambda s: s.getpixel((380, 300)) == inverted, "the cross")
        self.assertEqual([cross.getpixel(p) for p in ((419, 300), (400, 280), (400, 319))], [inverted] * 3)
        self.assertEqual([cross.getpixel(p) for p in ((379, 300), (420, 300), (400, 320), (400, 300))],
                         [background] * 4)

        self.x.run(["xdotool", "click", "1"], check=True)
        self.move(500, 380)
        box = self.wait_for_screen(lambda s: s.getpixel((450, 300)) == inverted, "the selection outline")
        self.assertEqual([box.getpixel(p) for p in ((400, 340), (499, 340), (450, 379))], [inverted] * 3)
        self.assertEqual([box.getpixel(p) for p in ((450, 301), (500, 340), (450, 380), (380, 300))], [background] * 4)

        self.x.key("z")
        c = (WIDTH - 5, HEIGHT - 5)
        self.move(*c)
        # The black frame of the 120 x 120 magnifier reaches past the screen; inside it the
        # enlarged picture, the red edges of the selection and the inverted cross bands.
        shown = self.wait_for_screen(lambda s: s.getpixel((c[0] - 60, c[1] - 30)) == BLACK, "the magnifier")
        self.assertEqual(shown.getpixel((c[0] - 30, c[1] - 60)), BLACK)
        self.assertEqual(shown.getpixel((c[0] - 50, c[1] - 50)), background)
        self.assertEqual(shown.getpixel((c[0] - 40, c[1] - 1)), (255, 0, 0))
        self.assertEqual(shown.getpixel((c[0] - 10, c[1] - 2)), inverted)
        self.assertEqual(shown.getpixel((c[0] - 61, c[1] - 30)), background)
        self.assertEqual(shown.getpixel((c[0] - 1, c[1] - 100)), inverted)  # the selection's right edge
        self.x.key("Escape")
        self.wait_overlay_closed()

    def test_a_capture_asked_for_during_another_opens_on_top_and_both_chains_run(self):
        self.start()
        self.wait_for_hotkeys()
        self.panel(0, 0, WIDTH, HEIGHT, "000000")
        self.open_overlay("ctrl+alt+r")
        self.move(400, 300)
        self.wait_for_screen(lambda s: s.getpixel((380, 300)) == CYAN, "the cross")
        self.assertFalse(self.input_free(), "the overlay holds the keyboard and the pointer")
        # The full-screen hotkey while choosing: its capture shows the first overlay, cross and all.
        self.x.key("ctrl+alt+s")
        inner = self.wait_for_snap(1)
        self.assertEqual(inner.getpixel((380, 300)), CYAN)
        self.assertIsNotNone(self.overlay(), "the first overlay is still open")
        self.move(420, 320)
        self.wait_for_screen(lambda s: s.getpixel((400, 320)) == CYAN, "the first overlay following the pointer")
        self.x.key("Escape")
        self.wait_overlay_closed()
        wait_for(self.input_free, 20, "the keyboard and pointer released")
        # Cancelled: nothing more was written, so the next capture is the second.
        self.x.key("ctrl+alt+s")
        self.assertNotEqual(self.wait_for_snap(2).getpixel((380, 300)), CYAN)

    def test_crop_shows_the_capture_on_a_grey_canvas_and_keeps_the_choice_inside_it(self):
        self.start(restore=1)
        self.wait_for_hotkeys()
        self.panel(0, 0, WIDTH, HEIGHT - 40, "3C78B4")
        self.panel(150, 130, 60, 40, "F0F0F0")
        self.open_overlay("ctrl+alt+r")
        self.move(100, 120)
        self.x.run(["xdotool", "click", "1"], check=True)
        self.move(300, 270)
        self.x.run(["xdotool", "click", "1"], check=True)
        raw = self.wait_for_snap(1)
        self.wait_overlay_closed()
        window = wait_for(self.main_windows, 20, "the main window restored")[0]
        self.x.run(["xdotool", "windowactivate", "--sync", str(window)])
        self.x.key("alt+t", "c")
        wait_for(self.overlay, 20, "the crop overlay")
        left, top = (WIDTH - 200) // 2, (HEIGHT - 150) // 2
        self.move(5, 5)  # held at the picture's top-left corner
        canvas = self.wait_for_screen(lambda s: s.getpixel((left + 100, top + 30)) == (0xF0, 0xF0, 0xF0),
                                      "the capture on the canvas")
        self.assertEqual(canvas.getpixel((3, 3)), (0x80, 0x80, 0x80))
        help_line = [canvas.getpixel((x, y)) for x in range(10, 400) for y in range(HEIGHT - 40, HEIGHT - 9)]
        self.assertIn((255, 255, 255), help_line, "the help text at the bottom left")
        self.x.run(["xdotool", "click", "1"], check=True)
        self.move(left + 120, top + 90)
        self.x.run(["xdotool", "click", "1"], check=True)
        cropped = self.wait_for_snap(2)
        self.assertSameImages(raw.crop((0, 0, 120, 90)), cropped)
        wait_for(self.input_free, 20, "the keyboard and pointer released")

    def test_hotkeys_work_from_the_tray_and_restore_brings_the_window_back(self):
        self.start(restore=1, tray=1)
        self.wait_for_hotkeys()
        self.assertEqual(self.main_windows(), [])
        self.x.key("ctrl+alt+s")
        self.assertEqual(self.wait_for_snap(1).size, (WIDTH, HEIGHT))
        wait_for(self.main_windows, 20, "the main window shown after the capture")

    def test_a_hotkey_held_by_another_client_is_refused_with_its_message(self):
        holder, state = self.helper("hold-key", CTRL_ALT, ord("s"))
        self.assertEqual(state, "held")
        self.start()
        self.assertEqual(self.wait_for_pass(), [1001, 1002, 1004])
        self.assertEqual(self.messages(), [FULL_SCREEN_REFUSAL])
        self.assertEqual(self.tray_messages(), [])
        # The other rows work.
        self.x.key("ctrl+alt+r")
        wait_for(self.overlay, 20, "the region overlay")
        self.x.key("Escape")
        self.wait_overlay_closed()

    def test_a_refusal_at_a_start_in_the_tray_is_the_tray_icons_message_not_a_box(self):
        holder, state = self.helper("hold-key", CTRL_ALT, ord("s"))
        self.assertEqual(state, "held")
        self.start(tray=1)
        self.assertEqual(self.wait_for_pass(), [1001, 1002, 1004])
        self.assertEqual(self.tray_messages(), [FULL_SCREEN_REFUSAL])
        self.assertEqual(self.messages(), [], "no box waits for someone to answer it")
        self.assertEqual(self.main_windows(), [])

    def test_a_modifier_set_refused_and_a_key_without_key_leave_no_grab_behind(self):
        # Row 1: a key name whose first byte names no key; row 2: the combination another client holds.
        holder, state = self.helper("hold-key", 4 | 1, ord("w"))  # Ctrl+Shift+W
        self.assertEqual(state, "held")
        self.start(hotkeys="[HotKeys]\nCHAR1=é\nALT2=0\nSHT2=1\n")
        wait_for(lambda: len(self.messages()) == 2, 20, "two refusal messages")
        self.assertIn("“捕捉选定区域”", self.messages()[0])
        self.assertIn("“捕捉窗口”", self.messages()[1])
        self.assertTrue(self.messages()[1].endswith("Ctrl + Shift + W\n转到菜单「设置 - 快捷键」设置其他组合键。"))
        # Nothing of row 2 stays grabbed: once the holder lets go, a third client gets every lock variant.
        holder.stdin.close()
        holder.wait(timeout=10)
        _, again = self.helper("hold-key", 4 | 1, ord("w"))
        self.assertEqual(again, "held")


@unittest.skipUnless(os.path.isfile(CLI), "GRABORA_CLI does not name the command-line tool")
@unittest.skipUnless(os.path.isfile(HELPER), "GRABORA_X_HELPER does not name the test helper")
@unittest.skipIf(MISSING or Image is None, f"missing tools: {MISSING or 'Pillow'}")
class CliCaptureTest(unittest.TestCase):
    def setUp(self):
        self.x = XSession(640, 480, window_manager=False)
        self.x.__enter__()
        self.addCleanup(self.x.close)
        self.panel = subprocess.Popen([HELPER, "panel", "20", "30", "200", "100", "C86432"], stdin=subprocess.PIPE,
                                      stdout=subprocess.PIPE, text=True, env=self.x.env(), start_new_session=True)
        self.addCleanup(self.panel.wait, 10)
        self.addCleanup(self.panel.stdin.close)
        self.addCleanup(self.panel.stdout.close)
        self.panel.stdout.readline()

    def capture(self, *argv, env=None):
        return subprocess.run([CLI, "capture", *argv], capture_output=True, text=True, timeout=60,
                              env=env or self.x.env())

    def screen(self):
        with Image.open(self.x.screenshot(os.path.join(self.x.home.name, "screen.png"))) as image:
            return image.convert("RGB")

    def test_full_screen_and_a_rectangle_cut_at_the_edge_equal_the_screen(self):
        screen = wait_for(lambda: (lambda s: s if s.getpixel((120, 80)) == (0xC8, 0x64, 0x32) else None)(self.screen()),
                          20, "the panel on the screen")
        out = os.path.join(self.x.home.name, "full.png")
        result = self.capture("--full", "--delay", "10", "-o", out)
        self.assertEqual(result.returncode, 0, result.stderr)
        with Image.open(out) as full:
            self.assertEqual(list(full.convert("RGB").getdata()), list(screen.getdata()))
        out = os.path.join(self.x.home.name, "part.bmp")
        result = self.capture("--rect", "600,-10,700,50", "-o", out)
        self.assertEqual(result.returncode, 0, result.stderr)
        with Image.open(out) as part:
            self.assertEqual(list(part.convert("RGB").getdata()), list(screen.crop((600, 0, 640, 50)).getdata()))

    def test_without_a_display_or_with_a_rectangle_off_the_screen_it_says_so_and_writes_nothing(self):
        out = os.path.join(self.x.home.name, "none.png")
        env = self.x.env()
        env.pop("DISPLAY")
        cases = [(("--full", "-o", out), env, 1, "no X display"),
                 (("--full", "-o", out), self.x.env(DISPLAY=":4321"), 1, "cannot open the X display"),
                 (("--rect", "700,0,800,10", "-o", out), None, 1, "outside the 640x480 screen"),
                 (("--rect", "5,5,5,9", "-o", out), None, 2, "--rect takes L,T,R,B"),
                 (("--full", "--delay", "-1", "-o", out), None, 2, "--delay takes milliseconds")]
        for argv, environment, status, text in cases:
            with self.subTest(argv=argv):
                result = self.capture(*argv, env=environment)
                self.assertEqual(result.returncode, status)
                self.assertIn(text, result.stderr)
                self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    run_tests()
