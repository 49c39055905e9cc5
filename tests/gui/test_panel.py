"""The settings panel and the image filters dialog in the real program under a private X server:
a check box re-runs the pipeline, so the view and the clipboard show the new picture; the filters
dialog previews into the view without touching the clipboard, and Cancel brings the picture
back. Widgets are found by their text through the accessibility tree and clicked where it says
they are. Run under dbus-run-session (the accessibility bus needs a session bus).
GRABORA_EXECUTABLE names the program; GRABORA_SCREENSHOTS, when set, keeps screenshots there."""

import io
import os
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import XSession, message_boxes, run_tests, wait_for  # noqa: E402
from accessible import ACCESSIBLE_ENV, AccessibleProgram, missing_accessibility, pyatspi  # noqa: E402

EXECUTABLE = os.environ.get("GRABORA_EXECUTABLE", "")
MISSING = [tool for tool in ("Xvfb", "icewm", "xdotool", "xclip", "import") if not shutil.which(tool)]
MISSING += missing_accessibility()
try:
    from PIL import Image, ImageChops
except ImportError as error:  # pragma: no cover - depends on the machine
    MISSING.append(str(error))

RED = (220, 30, 40)
SIZE = (64, 48)


def png_bytes(image):
    out = io.BytesIO()
    image.save(out, "PNG")
    return out.getvalue()


def red_box(image):
    """Bounding box (left, top, right, bottom exclusive) of the pure red pixels, or None."""
    channels = [c.point(lambda v, want=want: 255 if v == want else 0) for c, want in zip(image.split(), RED)]
    return ImageChops.multiply(ImageChops.multiply(channels[0], channels[1]), channels[2]).getbbox()


@unittest.skipUnless(os.path.isfile(EXECUTABLE), "GRABORA_EXECUTABLE does not name the built program")
@unittest.skipIf(MISSING, f"missing: {MISSING}")
class PanelTest(AccessibleProgram, unittest.TestCase):
    def setUp(self):
        self.x = XSession()
        self.x.__enter__()
        self.addCleanup(self.x.close)
        self.shots = os.environ.get("GRABORA_SCREENSHOTS")
        self.message_log = os.path.join(self.x.home.name, "messages.jsonl")
        self.program = self.x.spawn([EXECUTABLE], env=self.x.program_env(
            GRABORA_HOME=self.x.home.name, GRABORA_MESSAGE_LOG=self.message_log, **ACCESSIBLE_ENV))
        self.app = wait_for(self.find_application, 30, "the program in the accessibility tree")

    def messages(self):
        return message_boxes(self.message_log)

    # -- pictures ------------------------------------------------------------------------

    def screen(self, name):
        path = os.path.join(self.shots or self.x.home.name, name + ".png")
        self.x.screenshot(path)
        return Image.open(path).convert("RGB")

    def put_on_clipboard(self, image):
        # xclip stays to serve the selection until the program takes it over.
        process = subprocess.Popen(["xclip", "-selection", "clipboard", "-t", "image/png", "-i"],
                                   env=self.x.env(), stdin=subprocess.PIPE, start_new_session=True)
        self.x.processes.append(process)
        process.stdin.write(png_bytes(image))
        process.stdin.close()
        wait_for(lambda: "image/png" in self.x.clipboard_targets(), 10, "the picture on the clipboard")

    def paste_picture(self):
        """Pastes a red picture; remembers where the view shows it."""
        self.put_on_clipboard(Image.new("RGB", SIZE, RED))
        main = self.x.wait_for_window("Grabora")
        self.x.run(["xdotool", "windowactivate", "--sync", str(main)])
        self.x.key("ctrl+v", window=main)
        self.box = wait_for(lambda: red_box(self.screen("pasted")), 20, "the pasted picture in the view")
        self.assertEqual((self.box[2] - self.box[0], self.box[3] - self.box[1]), SIZE)

    def view_pixel(self, name, dx, dy):
        """A pixel of the picture as the view shows it, dx, dy from its top-left corner."""
        return self.screen(name).getpixel((self.box[0] + dx, self.box[1] + dy))

    def clipboard_pixel(self, dx, dy):
        picture = self.x.clipboard_picture()
        return picture.getpixel((dx, dy)) if picture and picture.size == SIZE else None

    # -- the tests -----------------------------------------------------------------------
    def test_toggling_a_check_box_rebuilds_the_picture_in_the_view_and_on_the_clipboard(self):
        self.paste_picture()
        border = self.widget("添加边框", pyatspi.ROLE_CHECK_BOX)
        self.assertFalse(self.checked(border))
        self.click(border)
        wait_for(lambda: self.checked(border), 10, "the border box checked")
        black = (0, 0, 0)
        wait_for(lambda: self.view_pixel("border", 0, 0) == black, 20, "the border in the view")
        self.assertEqual(self.view_pixel("border", SIZE[0] // 2, SIZE[1] // 2), RED)
        wait_for(lambda: self.clipboard_pixel(0, 0) == black, 20, "the bordered picture on the clipboard")
        self.assertEqual(self.clipboard_pixel(SIZE[0] - 1, SIZE[1] - 1), black)

        self.click(border)
        wait_for(lambda: self.view_pixel("no-border", 0, 0) == RED, 20, "the picture without border in the view")
        wait_for(lambda: self.clipboard_pixel(0, 0) == RED, 20, "the clipboard without border")
        self.assertEqual(self.messages(), [], "no message was shown")

    def test_a_ticked_option_is_in_the_settings_file_at_once_and_survives_sigkill(self):
        settings = os.path.join(self.x.home.name, "config", "Grabora", "Grabora.conf")

        def stored_border():
            if not os.path.exists(settings):
                return None
            with open(settings, encoding="utf-8") as f:
                return next((line.strip() for line in f if line.startswith("Border=")), None)
        border = self.widget("添加边框", pyatspi.ROLE_CHECK_BOX)
        self.click(border)
        wait_for(lambda: self.checked(border), 10, "the border box checked")
        # Written within a second of the click, with no exit command: a program killed without a
        # chance to save keeps the option.
        wait_for(lambda: stored_border() == "Border=1", 10, "Border=1 in the settings file")
        self.program.kill()
        self.program.wait(timeout=10)
        self.assertEqual(stored_border(), "Border=1")

    def test_filters_dialog_previews_in_the_view_and_cancel_restores(self):
        self.paste_picture()
        centre = (SIZE[0] // 2, SIZE[1] // 2)
        # The filters on: the default contrast changes the colour, in the view and on the clipboard.
        self.click(self.widget("图像滤镜", pyatspi.ROLE_CHECK_BOX))
        filtered = wait_for(lambda: (lambda c: c != RED and c)(self.view_pixel("filtered", *centre)), 20,
                            "the filtered picture")
        wait_for(lambda: self.clipboard_pixel(*centre) == filtered, 20, "the filtered picture on the clipboard")

        self.click(self.widget("设置", pyatspi.ROLE_PUSH_BUTTON, enabled=True))
        dialog = self.window("图像滤镜")
        self.screen("filters-dialog")
        self.press(self.widget("降低颜色饱和度", pyatspi.ROLE_CHECK_BOX, within=dialog))
        grey = wait_for(lambda: (lambda c: c[0] == c[1] == c[2] and c)(self.view_pixel("preview", *centre)), 20,
                        "the grey preview in the view")
        self.assertNotEqual(grey, filtered)
        self.assertEqual(self.clipboard_pixel(*centre), filtered, "previews never reach the clipboard")

        self.press(self.widget("取消", pyatspi.ROLE_PUSH_BUTTON, within=dialog))
        wait_for(lambda: self.view_pixel("cancelled", *centre) == filtered, 20, "the picture from before the dialog")
        self.assertEqual(self.clipboard_pixel(*centre), filtered)

    def test_bad_numbers_keep_the_resize_dialog_open_with_the_message(self):
        self.click(self.widget("调整大小", pyatspi.ROLE_CHECK_BOX))
        self.click(self.widget("设置", pyatspi.ROLE_PUSH_BUTTON, enabled=True))
        dialog = self.window("调整大小")
        self.screen("resize-dialog")
        percent = next(n for n in self.nodes(dialog)
                       if n.getRole() == pyatspi.ROLE_TEXT and n.getState().contains(pyatspi.STATE_ENABLED))
        percent.queryEditableText().setTextContents("abc")
        self.press(self.widget("确定", pyatspi.ROLE_PUSH_BUTTON, within=dialog))
        wait_for(lambda: "请输入一个正整数。" in self.messages(), 20, "the message")
        self.assertTrue(dialog.getState().contains(pyatspi.STATE_SHOWING), "the dialog stays open")
        self.assertEqual(percent.queryText().getText(0, -1), "abc")
        self.press(self.widget("取消", pyatspi.ROLE_PUSH_BUTTON, within=dialog))


if __name__ == "__main__":
    run_tests()
