"""The real program in English and in Chinese, chosen by the locale: with LC_ALL=en_US.UTF-8
no Chinese character appears anywhere in its accessibility tree (frame, menus and their items,
panel, buttons, status bar, dialogs); with LC_ALL=zh_CN.UTF-8 it shows the design's texts. Each
window is photographed in both languages (kept in GRABORA_SCREENSHOTS when that is set). Run
under dbus-run-session. GRABORA_EXECUTABLE names the program."""

import os
import re
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import XSession, XSessionError, run_tests, wait_for  # noqa: E402
from accessible import ACCESSIBLE_ENV, AccessibleProgram, missing_accessibility, pyatspi  # noqa: E402

EXECUTABLE = os.environ.get("GRABORA_EXECUTABLE", "")
MISSING = [tool for tool in ("Xvfb", "icewm", "xdotool", "import") if not shutil.which(tool)]
MISSING += missing_accessibility()
# Chinese writing: ideographs, CJK punctuation and the full-width punctuation Chinese text uses.
CHINESE = re.compile("[\u3400-\u4dbf\u4e00-\u9fff\u3000-\u303f，。：；！？（）]")

# What each language shows: menu titles, some items, panel controls, the status bar, and the
# buttons and titles of the dialogs opened below.
TEXTS = {
    "zh_CN.UTF-8": {
        "menus": ["文件(F)", "编辑(E)", "查看(V)", "捕捉(C)", "工具(T)", "设置(S)", "关于Grabora(H)"],
        "items": ["打开图像(O)", "退出(X)", "重置为默认值(R)", "快捷键(O)...", "关于 Grabora"],
        "panel": ["在捕捉后恢复窗口", "自动发送到剪贴板", "自动保存到磁盘上", "添加边框", "添加阴影", "按钮化",
                  "羽毛化", "锐化", "图像滤镜", "调整大小", "允许拖放", "高级设置", "窗口", "图像", "自动效果",
                  "自动调整大小"],
        "ready": "就绪",
        "advanced": ("高级设置", "设置", ["启动后自动隐藏于托盘中", "登录时启动", "确定", "取消"]),
        "resize": ("调整大小", "调整大小", ["总是调整为原大的", "双线性", "双立体"]),
        "filters": ("图像滤镜", "图像滤镜", ["对比度", "亮度", "自动层次柱状图"]),
        "cancel": "取消",
    },
    "en_US.UTF-8": {
        "menus": ["File", "Edit", "View", "Capture", "Tools", "Settings", "Help"],
        "items": ["Open Picture...", "Exit", "Reset to Defaults", "Hotkeys...", "About Grabora"],
        "panel": ["Restore after capture", "Copy to clipboard", "Save to disk", "Border", "Shadow", "Sharpen",
                  "Advanced settings", "Automatic effects"],
        "ready": "Ready",
        "advanced": ("Advanced settings", "Settings", ["Start hidden in the tray", "Start at login", "OK", "Cancel"]),
        "resize": ("Resize", "Resize", ["Always scale to", "Bilinear", "Bicubic"]),
        "filters": ("Image Filters", "Image Filters", ["Contrast", "Brightness", "Auto levels"]),
        "cancel": "Cancel",
    },
}


def shown(name):
    """A name as a reader compares it: without the mnemonic mark or the shortcut after a tab."""
    return name.split("\t")[0]


@unittest.skipUnless(os.path.isfile(EXECUTABLE), "GRABORA_EXECUTABLE does not name the built program")
@unittest.skipIf(MISSING, f"missing: {MISSING}")
class LanguagesTest(AccessibleProgram, unittest.TestCase):
    def start(self, locale):
        self.x = XSession()
        self.x.__enter__()
        self.addCleanup(self.x.close)
        self.locale = locale
        self.shots = os.environ.get("GRABORA_SCREENSHOTS") or self.x.home.name
        program = self.x.spawn([EXECUTABLE], env=self.x.program_env(
            GRABORA_HOME=self.x.home.name, LC_ALL=locale, LANGUAGE="",
            GRABORA_MESSAGE_LOG=os.path.join(self.x.home.name, "log"),
            **ACCESSIBLE_ENV))
        try:
            self.app = wait_for(lambda: program.poll() is not None or self.find_application(), 60,
                                "the program in the accessibility tree")
        except XSessionError as error:
            raise XSessionError(f"{error}; applications on the bus: {[app.name for app in self.applications()]}; "
                                f"its windows: {self.x.windows_named('Grabora')}") from None
        self.assertIsNone(program.poll(), "the program ended at start")
        self.main = self.window("Grabora")
        return TEXTS[locale]

    def screenshot(self, what):
        self.x.screenshot(os.path.join(self.shots, f"{what}-{self.locale.split('.')[0]}.png"))

    def texts(self, root=None):
        """Every name and description in the tree under root."""
        found = []
        for node in self.nodes(root):
            try:
                found += [text for text in (node.name, node.description) if text]
            except Exception:  # a node that went away while walking
                continue
        return found

    def menu_texts(self):
        """The menu bar's items and, opened one after the other, every item of every menu."""
        texts = []
        bar = next(n for n in self.nodes(self.main) if n.getRole() == pyatspi.ROLE_MENU_BAR)
        for i in range(bar.childCount):
            title = bar.getChildAtIndex(i)
            self.click(title)
            wait_for(lambda: any(n.getRole() == pyatspi.ROLE_MENU_ITEM and n.getState().contains(pyatspi.STATE_SHOWING)
                                 for n in self.nodes(title)), 10, f"the menu {title.name!r} open")
            texts += self.texts(title)
            self.x.key("Escape")
        return texts

    def check_language(self, locale):
        want = self.start(locale)
        self.screenshot("main-window")
        texts = self.texts() + self.menu_texts()
        names = {shown(t) for t in texts}
        for key in ("menus", "items", "panel"):
            for text in want[key]:
                self.assertIn(text, names, f"{locale}: {key}")
        self.assertIn(want["ready"], names, f"{locale}: the status bar")

        # The panel's dialogs: advanced settings by its button; resize and image filters by the
        # settings button beside their check boxes, turned on first.
        for key in ("advanced", "resize", "filters"):
            opener, title, controls = want[key]
            if key == "advanced":
                self.click(self.widget(opener, pyatspi.ROLE_PUSH_BUTTON, within=self.main))
            else:
                box = self.widget(opener, pyatspi.ROLE_CHECK_BOX, within=self.main)
                self.click(box)
                wait_for(lambda: self.checked(box), 10, f"{opener!r} checked")
                self.click(self.button_beside(box))
            dialog = self.window(title)
            self.screenshot(key)
            dialog_texts = self.texts(dialog)
            for text in controls:
                self.assertIn(text, {shown(t) for t in dialog_texts}, f"{locale}: {title}")
            texts += dialog_texts
            self.press(self.widget(want["cancel"], pyatspi.ROLE_PUSH_BUTTON, within=dialog))
            wait_for(lambda: not dialog.getState().contains(pyatspi.STATE_SHOWING), 10, f"{title!r} closed")
        return texts

    def button_beside(self, box):
        """The enabled push button on the row of a panel check box."""
        row = box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        middle = row.y + row.height / 2
        for node in self.nodes(self.main):
            if node.getRole() != pyatspi.ROLE_PUSH_BUTTON or not node.getState().contains(pyatspi.STATE_ENABLED):
                continue
            place = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if place.x > row.x and abs(place.y + place.height / 2 - middle) < row.height:
                return node
        self.fail(f"no button beside {box.name!r}")

    def test_english_shows_no_chinese(self):
        texts = self.check_language("en_US.UTF-8")
        chinese = sorted({t for t in texts if CHINESE.search(t)})
        self.assertEqual(chinese, [], "Chinese texts in the English interface")

    def test_chinese_shows_the_designs_texts(self):
        texts = self.check_language("zh_CN.UTF-8")
        self.assertTrue(any(CHINESE.search(t) for t in texts))


if __name__ == "__main__":
    run_tests(verbosity=2)
