#include "shell/MenuTables.h"

#include "shell/CommandIds.h"

#include <algorithm>

namespace {

constexpr MenuItemEntry Separator{kSeparator, nullptr, nullptr, nullptr};

}  // namespace

const std::vector<MenuEntry>& MainMenus() {
    using namespace CommandId;
    static const std::vector<MenuEntry> menus = {
        {"文件(&F)",
         {
             {OpenImage, "打开图像(&O)", "打开图像", "打开"},
             {SaveAs, "另存为(&A)...", "使用新名称保存活动文件", "另存为"},
             Separator,
             {Print, "打印(&P)...\tCtrl+P", "打印当前活动的文件", "打印"},
             {PrintPreview, "打印预览(&V)", "显示完整页面", "打印预览"},
             {PrintSetup, "打印设置(&R)...", "改变打印机和打印选项", "打印设置"},
             Separator,
             {RecentFile, "最近文件", "打开此文档", nullptr},
             Separator,
             {Exit, "退出(&X)", nullptr, nullptr},
         }},
        {"编辑(&E)",
         {
             {Copy, "复制(&C)\tCtrl+C", "复制选定部分并将其放到剪贴板上", "复制"},
             {Paste, "粘贴(&P)\tCtrl+V", "插入剪贴板上的内容", "粘贴"},
             {UndoStamp, "撤消图案\tCtrl+Z", "撤消图案", "撤消图案"},
             Separator,
             {AddPreset, "添加到预设中...", "将当前设置添加到预设列表中", nullptr},
             {DeletePreset, "删除预设", "从列表中删除选定的预设项目", nullptr},
         }},
        {"查看(&V)",
         {
             {ToggleToolbar, "工具栏(&T)", "显示或隐藏工具栏", "切换工具栏"},
             {ToggleStatusBar, "状态栏(&S)", "显示或隐藏状态栏", "切换状态栏"},
         }},
        {"捕捉(&C)",
         {
             {CaptureRegion, "选定区域(&R)", "捕捉选定区域", "捕捉选定区域"},
             {CaptureRegionMagnified, "选定区域(使用放大镜)", "捕捉使用放大镜选定的区域",
              "捕捉使用放大镜选定的区域"},
             {CaptureWindow, "窗口(&W)", "捕捉窗口及鼠标指针下的控制项目", "捕捉窗口及控制项目"},
             {CaptureScreen, "全屏幕(&F)", "捕捉整个屏幕", "捕捉整个屏幕"},
             {RepeatCapture, "重复上次捕捉(&P)", "重复上次捕捉", "重复上次捕捉"},
         }},
        {"工具(&T)",
         {
             {CropCapture, "剪裁捕捉的图像(&C)", "剪裁捕捉到的图像", "剪裁捕捉到的图像"},
             Separator,
             {AddStamp, "添加图案(&A)...", "添加图案(鼠标指针、圆环...)", "在图像上添加图案"},
             {AddCaption, "添加说明(&E)...", "在图像下面添加说明文字", "添加说明"},
             Separator,
             {ClearStamps, "清除图案(&L)", "清除所有图案及说明", "清除图案及文字"},
         }},
        {"设置(&S)",
         {
             {Hotkeys, "快捷键(&O)...", nullptr, nullptr},
             {AdvancedSettings, "高级(&A)...", nullptr, nullptr},
             Separator,
             {ResetDefaults, "重置为默认值(&R)", "将设置还原为默认值", "重置为默认值"},
         }},
        {"关于Grabora(&H)",
         {
             {About, "关于 Grabora", "显示程序信息、版本及版权归属", "关于"},
         }},
    };
    return menus;
}

const std::vector<MenuItemEntry>& TrayMenu() {
    using namespace CommandId;
    static const std::vector<MenuItemEntry> items = {
        {RestoreWindow, "恢复 Grabora窗口(&R)", nullptr, nullptr},
        Separator,
        {CaptureRegion, "捕捉选定区域(&S)", nullptr, nullptr},
        {CaptureWindow, "捕捉窗口(&W)", nullptr, nullptr},
        {CaptureScreen, "捕捉全屏幕(&F)", nullptr, nullptr},
        {RepeatCapture, "重复上次捕捉(&P)", nullptr, nullptr},
        Separator,
        {AdvancedSettings, "设置(&E)", nullptr, nullptr},
        Separator,
        {TrayExit, "退出(&X)", nullptr, nullptr},
    };
    return items;
}

const std::vector<int>& ToolbarButtons() {
    using namespace CommandId;
    static const std::vector<int> buttons = {
        OpenImage, SaveAs, kSeparator, Copy, kSeparator, Print, kSeparator, AddStamp, AddCaption,
        kSeparator, UndoStamp, ClearStamps, kSeparator, ResetDefaults, kSeparator, CaptureRegion,
        CaptureRegionMagnified, CaptureWindow, CaptureScreen, kSeparator, RepeatCapture, kSeparator,
        CropCapture,
    };
    return buttons;
}

const std::vector<AcceleratorEntry>& Accelerators() {
    using namespace CommandId;
    static const std::vector<AcceleratorEntry> keys = {
        {"Ctrl+C", Copy},           {"Ctrl+Ins", Copy},     {"Ctrl+V", Paste},  {"Shift+Ins", Paste},
        {"Ctrl+S", SaveAs},         {"Ctrl+P", Print},      {"Ctrl+Z", UndoStamp},
        {"Ctrl+X", Cut},            {"Shift+Del", Cut},     {"Alt+Backspace", Undo},
        {"F6", NextPane},           {"Shift+F6", PreviousPane},
    };
    return keys;
}

const MenuItemEntry* FindMenuItem(int id) {
    if (id == kSeparator) return nullptr;
    for (const MenuEntry& menu : MainMenus()) {
        const auto found = std::find_if(menu.items.begin(), menu.items.end(),
                                        [id](const MenuItemEntry& item) { return item.id == id; });
        if (found != menu.items.end()) return &*found;
    }
    return nullptr;
}

const std::vector<LockPaneEntry>& LockPanes() {
    static const std::vector<LockPaneEntry> panes = {
        {LockKey::Caps, "大写"},
        {LockKey::Num, "数字"},
        {LockKey::Scroll, "滚动"},
    };
    return panes;
}
