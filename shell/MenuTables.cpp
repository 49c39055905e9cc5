/*
 * Holds the static tables from which the shell builds its menus, tray menu, toolbar, accelerators
 * and lock-key panes, each keyed by the numbers in CommandIds. Each table is a function-local
 * static that is built on the first call and returned by reference, so addresses into it stay
 * valid for the rest of the program; FindMenuItem relies on this when it hands out a pointer. An
 * item is a command id followed by three text pointers, each text wrapped in
 * GRABORA_TRANSLATE_NOOP with context "Grabora", and nullptr where the item has no such text;
 * kSeparator in place of an id marks a divider.
 */
#include "shell/MenuTables.h"

#include "shell/CommandIds.h"

#include <algorithm>

namespace {

// A divider entry: the kSeparator id with no texts. FindMenuItem never returns it, because it
// rejects that id first.
constexpr MenuItemEntry Separator{kSeparator, nullptr, nullptr, nullptr};

}  // namespace

// Seven menus, in the order of the File to Help groups of CommandIds, each a title followed by its
// items in display order.
const std::vector<MenuEntry>& MainMenus() {
    using namespace CommandId;
    // Built once, on the first call, with thread-safe initialisation; later calls return the same
    // vector. In a text, "(&X)" marks the access key in the Qt style. A tab followed by a key
    // name, as in Print's "\tCtrl+P", shows a key that Accelerators binds to the same command, so
    // a key changed in one table must be changed in the other to keep the menu truthful.
    static const std::vector<MenuEntry> menus = {
        {GRABORA_TRANSLATE_NOOP("Grabora", "文件(&F)"),
         {
             {OpenImage, GRABORA_TRANSLATE_NOOP("Grabora", "打开图像(&O)"),
              GRABORA_TRANSLATE_NOOP("Grabora", "打开图像"), GRABORA_TRANSLATE_NOOP("Grabora", "打开")},
             {SaveAs, GRABORA_TRANSLATE_NOOP("Grabora", "另存为(&A)..."),
              GRABORA_TRANSLATE_NOOP("Grabora", "使用新名称保存活动文件"), GRABORA_TRANSLATE_NOOP("Grabora", "另存为")},
             Separator,
             {LoadMarks, GRABORA_TRANSLATE_NOOP("Grabora", "打开标记(&M)..."),
              GRABORA_TRANSLATE_NOOP("Grabora", "从标记文件读入箭头、方框、文字等标记"), nullptr},
             {SaveMarks, GRABORA_TRANSLATE_NOOP("Grabora", "保存标记(&K)..."),
              GRABORA_TRANSLATE_NOOP("Grabora", "将图像上的标记保存为标记文件"), nullptr},
             Separator,
             {Print, GRABORA_TRANSLATE_NOOP("Grabora", "打印(&P)...\tCtrl+P"),
              GRABORA_TRANSLATE_NOOP("Grabora", "打印当前活动的文件"), GRABORA_TRANSLATE_NOOP("Grabora", "打印")},
             {PrintPreview, GRABORA_TRANSLATE_NOOP("Grabora", "打印预览(&V)"),
              GRABORA_TRANSLATE_NOOP("Grabora", "显示完整页面"), GRABORA_TRANSLATE_NOOP("Grabora", "打印预览")},
             {PrintSetup, GRABORA_TRANSLATE_NOOP("Grabora", "打印设置(&R)..."),
              GRABORA_TRANSLATE_NOOP("Grabora", "改变打印机和打印选项"), GRABORA_TRANSLATE_NOOP("Grabora", "打印设置")},
             Separator,
             {RecentFile, GRABORA_TRANSLATE_NOOP("Grabora", "最近文件"),
              GRABORA_TRANSLATE_NOOP("Grabora", "打开此文档"), nullptr},
             Separator,
             {CaptureHistory, GRABORA_TRANSLATE_NOOP("Grabora", "截图历史(&H)..."),
              GRABORA_TRANSLATE_NOOP("Grabora", "查看以前的截图，重新打开其中一张再编辑"), nullptr},
             {ClearCaptureHistory, GRABORA_TRANSLATE_NOOP("Grabora", "清除截图历史"),
              GRABORA_TRANSLATE_NOOP("Grabora", "删除保存的全部截图历史"), nullptr},
             Separator,
             {Exit, GRABORA_TRANSLATE_NOOP("Grabora", "退出(&X)"), nullptr, nullptr},
         }},
        {GRABORA_TRANSLATE_NOOP("Grabora", "编辑(&E)"),
         {
             {Copy, GRABORA_TRANSLATE_NOOP("Grabora", "复制(&C)\tCtrl+C"),
              GRABORA_TRANSLATE_NOOP("Grabora", "复制选定部分并将其放到剪贴板上"),
              GRABORA_TRANSLATE_NOOP("Grabora", "复制")},
             {Paste, GRABORA_TRANSLATE_NOOP("Grabora", "粘贴(&P)\tCtrl+V"),
              GRABORA_TRANSLATE_NOOP("Grabora", "插入剪贴板上的内容"), GRABORA_TRANSLATE_NOOP("Grabora", "粘贴")},
             {UndoStamp, GRABORA_TRANSLATE_NOOP("Grabora", "撤消图案\tCtrl+Z"),
              GRABORA_TRANSLATE_NOOP("Grabora", "撤消图案"), GRABORA_TRANSLATE_NOOP("Grabora", "撤消图案")},
             {Redo, GRABORA_TRANSLATE_NOOP("Grabora", "重做(&R)\tCtrl+Y"),
              GRABORA_TRANSLATE_NOOP("Grabora", "重做上次撤消的操作"), nullptr},
             Separator,
             {AddPreset, GRABORA_TRANSLATE_NOOP("Grabora", "添加到预设中..."),
              GRABORA_TRANSLATE_NOOP("Grabora", "将当前设置添加到预设列表中"), nullptr},
             {DeletePreset, GRABORA_TRANSLATE_NOOP("Grabora", "删除预设"),
              GRABORA_TRANSLATE_NOOP("Grabora", "从列表中删除选定的预设项目"), nullptr},
         }},
        {GRABORA_TRANSLATE_NOOP("Grabora", "查看(&V)"),
         {
             {ToggleToolbar, GRABORA_TRANSLATE_NOOP("Grabora", "工具栏(&T)"),
              GRABORA_TRANSLATE_NOOP("Grabora", "显示或隐藏工具栏"), GRABORA_TRANSLATE_NOOP("Grabora", "切换工具栏")},
             {ToggleStatusBar, GRABORA_TRANSLATE_NOOP("Grabora", "状态栏(&S)"),
              GRABORA_TRANSLATE_NOOP("Grabora", "显示或隐藏状态栏"), GRABORA_TRANSLATE_NOOP("Grabora", "切换状态栏")},
         }},
        {GRABORA_TRANSLATE_NOOP("Grabora", "捕捉(&C)"),
         {
             {CaptureRegion, GRABORA_TRANSLATE_NOOP("Grabora", "选定区域(&R)"),
              GRABORA_TRANSLATE_NOOP("Grabora", "捕捉选定区域"), GRABORA_TRANSLATE_NOOP("Grabora", "捕捉选定区域")},
             {CaptureRegionMagnified, GRABORA_TRANSLATE_NOOP("Grabora", "选定区域(使用放大镜)"),
              GRABORA_TRANSLATE_NOOP("Grabora", "捕捉使用放大镜选定的区域"),
              GRABORA_TRANSLATE_NOOP("Grabora", "捕捉使用放大镜选定的区域")},
             {CaptureWindow, GRABORA_TRANSLATE_NOOP("Grabora", "窗口(&W)"),
              GRABORA_TRANSLATE_NOOP("Grabora", "捕捉窗口及鼠标指针下的控制项目"),
              GRABORA_TRANSLATE_NOOP("Grabora", "捕捉窗口及控制项目")},
             {CaptureScreen, GRABORA_TRANSLATE_NOOP("Grabora", "全屏幕(&F)"),
              GRABORA_TRANSLATE_NOOP("Grabora", "捕捉整个屏幕"), GRABORA_TRANSLATE_NOOP("Grabora", "捕捉整个屏幕")},
             {RepeatCapture, GRABORA_TRANSLATE_NOOP("Grabora", "重复上次捕捉(&P)"),
              GRABORA_TRANSLATE_NOOP("Grabora", "重复上次捕捉"), GRABORA_TRANSLATE_NOOP("Grabora", "重复上次捕捉")},
         }},
        {GRABORA_TRANSLATE_NOOP("Grabora", "工具(&T)"),
         {
             {CropCapture, GRABORA_TRANSLATE_NOOP("Grabora", "剪裁捕捉的图像(&C)"),
              GRABORA_TRANSLATE_NOOP("Grabora", "剪裁捕捉到的图像"),
              GRABORA_TRANSLATE_NOOP("Grabora", "剪裁捕捉到的图像")},
             Separator,
             {AddStamp, GRABORA_TRANSLATE_NOOP("Grabora", "添加图案(&A)..."),
              GRABORA_TRANSLATE_NOOP("Grabora", "添加图案(鼠标指针、圆环...)"),
              GRABORA_TRANSLATE_NOOP("Grabora", "在图像上添加图案")},
             {AddCaption, GRABORA_TRANSLATE_NOOP("Grabora", "添加说明(&E)..."),
              GRABORA_TRANSLATE_NOOP("Grabora", "在图像下面添加说明文字"),
              GRABORA_TRANSLATE_NOOP("Grabora", "添加说明")},
             {PinToScreen, GRABORA_TRANSLATE_NOOP("Grabora", "钉到屏幕上(&T)\tCtrl+T"),
              GRABORA_TRANSLATE_NOOP("Grabora", "在一个总在最前的窗口中显示图像"), nullptr},
             Separator,
             {ClearStamps, GRABORA_TRANSLATE_NOOP("Grabora", "清除图案(&L)"),
              GRABORA_TRANSLATE_NOOP("Grabora", "清除所有图案及说明"),
              GRABORA_TRANSLATE_NOOP("Grabora", "清除图案及文字")},
             Separator,
             {CopyText, GRABORA_TRANSLATE_NOOP("Grabora", "复制文字(&X)..."),
              GRABORA_TRANSLATE_NOOP("Grabora", "识别图像中的文字，修改后复制到剪贴板"), nullptr},
             {CopyTextFromArea, GRABORA_TRANSLATE_NOOP("Grabora", "复制区域中的文字(&G)..."),
              GRABORA_TRANSLATE_NOOP("Grabora", "拖出图像中的一个区域，识别其中的文字并复制"), nullptr},
             {RedactText, GRABORA_TRANSLATE_NOOP("Grabora", "涂黑文字(&D)..."),
              GRABORA_TRANSLATE_NOOP("Grabora", "识别图像中的文字，用涂黑标记盖住电子邮件地址、数字等"), nullptr},
         }},
        {GRABORA_TRANSLATE_NOOP("Grabora", "设置(&S)"),
         {
             {Hotkeys, GRABORA_TRANSLATE_NOOP("Grabora", "快捷键(&O)..."), nullptr, nullptr},
             {AdvancedSettings, GRABORA_TRANSLATE_NOOP("Grabora", "高级(&A)..."), nullptr, nullptr},
             Separator,
             {ResetDefaults, GRABORA_TRANSLATE_NOOP("Grabora", "重置为默认值(&R)"),
              GRABORA_TRANSLATE_NOOP("Grabora", "将设置还原为默认值"),
              GRABORA_TRANSLATE_NOOP("Grabora", "重置为默认值")},
         }},
        {GRABORA_TRANSLATE_NOOP("Grabora", "关于Grabora(&H)"),
         {
             {About, GRABORA_TRANSLATE_NOOP("Grabora", "关于 Grabora"),
              GRABORA_TRANSLATE_NOOP("Grabora", "显示程序信息、版本及版权归属"),
              GRABORA_TRANSLATE_NOOP("Grabora", "关于")},
         }},
    };
    return menus;
}

// The tray's own flat list, with no titles. Among these tables RestoreWindow and TrayExit appear
// only here, and the capture ids repeat those of the Capture menu, so either place runs the same
// command.
const std::vector<MenuItemEntry>& TrayMenu() {
    using namespace CommandId;
    // Each item gives only its first text, and the last two text pointers are null.
    // AdvancedSettings is reused here under a label of its own, so a label change in the main menu
    // does not reach the tray.
    static const std::vector<MenuItemEntry> items = {
        {RestoreWindow, GRABORA_TRANSLATE_NOOP("Grabora", "恢复 Grabora窗口(&R)"), nullptr, nullptr},
        Separator,
        {CaptureRegion, GRABORA_TRANSLATE_NOOP("Grabora", "捕捉选定区域(&S)"), nullptr, nullptr},
        {CaptureWindow, GRABORA_TRANSLATE_NOOP("Grabora", "捕捉窗口(&W)"), nullptr, nullptr},
        {CaptureScreen, GRABORA_TRANSLATE_NOOP("Grabora", "捕捉全屏幕(&F)"), nullptr, nullptr},
        {RepeatCapture, GRABORA_TRANSLATE_NOOP("Grabora", "重复上次捕捉(&P)"), nullptr, nullptr},
        Separator,
        {PinToScreen, GRABORA_TRANSLATE_NOOP("Grabora", "钉到屏幕上(&T)"), nullptr, nullptr},
        Separator,
        {AdvancedSettings, GRABORA_TRANSLATE_NOOP("Grabora", "设置(&E)"), nullptr, nullptr},
        Separator,
        {TrayExit, GRABORA_TRANSLATE_NOOP("Grabora", "退出(&X)"), nullptr, nullptr},
    };
    return items;
}

// Toolbar order, left to right, with kSeparator for each gap. Buttons carry only ids, and every id
// here has an item in MainMenus, so FindMenuItem finds a text for each.
const std::vector<int>& ToolbarButtons() {
    using namespace CommandId;
    static const std::vector<int> buttons = {
        OpenImage,
        SaveAs,
        kSeparator,
        Copy,
        kSeparator,
        Print,
        kSeparator,
        AddStamp,
        AddCaption,
        kSeparator,
        UndoStamp,
        ClearStamps,
        kSeparator,
        ResetDefaults,
        kSeparator,
        CaptureRegion,
        CaptureRegionMagnified,
        CaptureWindow,
        CaptureScreen,
        kSeparator,
        RepeatCapture,
        kSeparator,
        CropCapture,
    };
    return buttons;
}

// Key sequences as strings in "Ctrl+Shift+Z" form, each mapped to one command id.
const std::vector<AcceleratorEntry>& Accelerators() {
    using namespace CommandId;
    // Each key appears once, but a command may have several: Copy has Ctrl+C and Ctrl+Ins, Paste
    // has Ctrl+V and Shift+Ins, Cut has Ctrl+X and Shift+Del, and Redo has Ctrl+Y and
    // Ctrl+Shift+Z. Ctrl+Z goes to UndoStamp and Alt+Backspace to Undo, two different commands.
    // Cut, Undo, NextPane and PreviousPane have no item in MainMenus and are reached here by keys.
    static const std::vector<AcceleratorEntry> keys = {
        {"Ctrl+C", Copy},   {"Ctrl+Ins", Copy},      {"Ctrl+V", Paste},       {"Shift+Ins", Paste},
        {"Ctrl+S", SaveAs}, {"Ctrl+P", Print},       {"Ctrl+Z", UndoStamp},   {"Ctrl+X", Cut},
        {"Shift+Del", Cut}, {"Alt+Backspace", Undo}, {"F6", NextPane},        {"Shift+F6", PreviousPane},
        {"Ctrl+Y", Redo},   {"Ctrl+Shift+Z", Redo},  {"Ctrl+T", PinToScreen},
    };
    return keys;
}

// Searches MainMenus only, menu by menu in order, and returns the first item with the id. Ids
// found only in the tray or the accelerators, such as RestoreWindow or Cut, give null.
const MenuItemEntry* FindMenuItem(int id) {
    // Every Separator entry carries kSeparator, so without this check the search would return the
    // first divider.
    if (id == kSeparator) return nullptr;
    for (const MenuEntry& menu : MainMenus()) {
        const auto found = std::find_if(menu.items.begin(), menu.items.end(),
                                        [id](const MenuItemEntry& item) { return item.id == id; });
        // Points into the static table, so the pointer stays valid and must not be freed.
        if (found != menu.items.end()) return &*found;
    }
    return nullptr;
}

// The lock-key indicators in display order, Caps, Num then Scroll, each with its label.
const std::vector<LockPaneEntry>& LockPanes() {
    static const std::vector<LockPaneEntry> panes = {
        {LockKey::Caps, GRABORA_TRANSLATE_NOOP("Grabora", "大写")},
        {LockKey::Num, GRABORA_TRANSLATE_NOOP("Grabora", "数字")},
        {LockKey::Scroll, GRABORA_TRANSLATE_NOOP("Grabora", "滚动")},
    };
    return panes;
}
