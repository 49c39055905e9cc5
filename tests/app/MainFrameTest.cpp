/*
 * Checks the main window against the shell's menu, toolbar, accelerator and tray tables, and
 * drives its command routing, pane switching, close handling, recent-file menu, view toggles and
 * splitter sizing. Each test builds a CMainFrame over an in-memory profile store. Two
 * RecordingPane widgets stand in for the settings and image panes, so a test can read which pane a
 * routed command reached. Tests that need focus or real key presses first show and activate the
 * window through ShowActive; the others work on the unshown frame.
 */
#include "app/CMainFrame.h"
#include "app/CSystemTray.h"
#include "app/LockKeyPanes.h"
#include "app/ToolbarIcons.h"
#include "document/CVistrelDoc.h"
#include "platform/QtProfileStore.h"
#include "settings/MemoryProfileStore.h"
#include "settings/RecentFileList.h"
#include "shell/CommandIds.h"
#include "shell/MenuTables.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <memory>
#include <set>
#include <vector>

namespace {

// A null pointer gives an empty QString, so an optional table field that is left out compares
// equal to an action's empty text or tooltip.
QString Text(const char* utf8) {
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

// A pane that claims the given commands and records the ones it ran.
class RecordingPane : public QWidget, public CommandHandler {
public:
    // Strong focus lets the pane hold keyboard focus, which setFocus, F6 and the key presses sent
    // to QApplication::focusWidget() rely on.
    RecordingPane(std::set<int> claims, QWidget* parent) : QWidget(parent), claims_(std::move(claims)) {
        setFocusPolicy(Qt::StrongFocus);
    }
    // The routing tests read this answer: Enabled for each id in claims_, NotHandled for every
    // other id.
    CommandState QueryCommand(int id) const override {
        return claims_.count(id) ? CommandState::Enabled : CommandState::NotHandled;
    }
    // Records every id it is asked to run, in order, without checking claims_. The tests compare
    // these vectors to see which pane each command reached.
    void RunCommand(int id) override { ran.push_back(id); }
    std::vector<int> ran;

private:
    std::set<int> claims_;
};

class MainFrameTest : public testing::Test {
protected:
    // The settings pane claims its own commands and Copy; the image pane the captures and Copy.
    void Build(std::optional<int> formWidth = std::nullopt) {
        // The factory makes both panes children of the parent the frame passes in, so they are
        // destroyed with the frame. The raw settings and image pointers are valid only while the
        // current frame lives, and each Build reassigns them.
        frame = std::make_unique<CMainFrame>(document, [this, formWidth](CVistrelDoc&, QWidget* parent) {
            settings =
                new RecordingPane({CommandId::ResetDefaults, CommandId::AdvancedSettings, CommandId::Copy}, parent);
            image = new RecordingPane({CommandId::CaptureRegion, CommandId::CaptureScreen, CommandId::Copy}, parent);
            // Each pane fills both members of its pair. formWidth is passed through unchanged;
            // with nullopt the settings column gets 120 pixels, as the splitter test expects.
            return FramePanes{{settings, settings}, {image, image}, formWidth};
        });
    }
    void ShowActive() {
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
    // The key goes to whichever widget has focus now, so accelerators are tested the way a user's
    // key press reaches them rather than by triggering an action.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }

    MemoryProfileStore store;
    CVistrelDoc document{store, "/nonexistent"};
    std::unique_ptr<CMainFrame> frame;
    RecordingPane* settings = nullptr;
    RecordingPane* image = nullptr;
};

TEST_F(MainFrameTest, MenuBarMatchesTheMenuTables) {
    Build();
    const QList<QAction*> menus = frame->menuBar()->actions();
    // The menu bar has one action per top-level menu, in the same count and order as MainMenus().
    ASSERT_EQ(menus.size(), qsizetype(MainMenus().size()));
    for (size_t m = 0; m < MainMenus().size(); ++m) {
        const MenuEntry& menuEntry = MainMenus()[m];
        SCOPED_TRACE(menuEntry.title);
        EXPECT_EQ(menus[m]->text(), Text(menuEntry.title));
        // The recent-file entries after the first are the list's, not the table's.
        QList<QAction*> items = menus[m]->menu()->actions();
        // slot is the action's id minus RecentFile. Only slots 1 to kRecentFileCount-1 are
        // dropped, so slot 0 stays and lines up with the table's single recent-file entry. For
        // example, an action with id RecentFile+2 gives slot 2 and is removed.
        items.removeIf([](QAction* action) {
            const int slot = action->data().toInt() - CommandId::RecentFile;
            return slot >= 1 && slot < int(kRecentFileCount);
        });
        ASSERT_EQ(items.size(), qsizetype(menuEntry.items.size()));
        for (size_t i = 0; i < menuEntry.items.size(); ++i) {
            const MenuItemEntry& item = menuEntry.items[i];
            // A separator has no id, label or prompt to compare, so only its kind is checked.
            if (item.id == kSeparator) {
                EXPECT_TRUE(items[i]->isSeparator()) << "entry " << i;
                continue;
            }
            SCOPED_TRACE(item.label);
            EXPECT_EQ(items[i]->data().toInt(), item.id);
            EXPECT_EQ(items[i]->text(), Text(item.label));
            EXPECT_EQ(items[i]->statusTip(), Text(item.prompt));
            // A tooltip is compared only when the table gives one.
            if (item.tooltip) {
                EXPECT_EQ(items[i]->toolTip(), Text(item.tooltip));
            }
        }
    }
}

TEST_F(MainFrameTest, ToolbarHasTheButtonsInOrderWithTheirOwnIcons) {
    Build();
    using namespace CommandId;
    // As the toolbar is described: separators between the groups.
    const std::vector<int> described = {OpenImage,
                                        SaveAs,
                                        0,
                                        Copy,
                                        0,
                                        Print,
                                        0,
                                        AddStamp,
                                        AddCaption,
                                        0,
                                        UndoStamp,
                                        ClearStamps,
                                        0,
                                        ResetDefaults,
                                        0,
                                        CaptureRegion,
                                        CaptureRegionMagnified,
                                        CaptureWindow,
                                        CaptureScreen,
                                        0,
                                        RepeatCapture,
                                        0,
                                        CropCapture};
    // The table itself must equal the described order, with 0 marking a separator between groups.
    EXPECT_EQ(ToolbarButtons(), described);
    std::vector<int> shown;
    for (QAction* action : frame->ToolBar()->actions()) {
        // A separator is recorded as 0, so the shown list can be compared with the described one
        // directly.
        shown.push_back(action->isSeparator() ? 0 : action->data().toInt());
        if (action->isSeparator()) continue;
        const int id = action->data().toInt();
        SCOPED_TRACE(id);
        // The toolbar button is the menu's QAction, so enabling or checking one changes both.
        EXPECT_EQ(action, frame->CommandAction(id)) << "the toolbar shares the menu's action";
        EXPECT_EQ(ToolbarImage(id).size(), QSize(16, 15));
        EXPECT_FALSE(action->icon().isNull());
        // FindMenuItem(id) is dereferenced, so every toolbar id needs a menu entry that has a
        // tooltip.
        EXPECT_EQ(action->toolTip(), Text(FindMenuItem(id)->tooltip));
    }
    EXPECT_EQ(shown, described);
    EXPECT_EQ(frame->ToolBar()->iconSize(), QSize(16, 15));
}

TEST_F(MainFrameTest, AcceleratorsAreTheDescribedKeys) {
    Build();
    using namespace CommandId;
    const std::vector<std::pair<QKeySequence, int>> described = {
        {Qt::CTRL | Qt::Key_C, Copy},         {Qt::CTRL | Qt::Key_Insert, Copy},
        {Qt::CTRL | Qt::Key_V, Paste},        {Qt::SHIFT | Qt::Key_Insert, Paste},
        {Qt::CTRL | Qt::Key_S, SaveAs},       {Qt::CTRL | Qt::Key_P, Print},
        {Qt::CTRL | Qt::Key_Z, UndoStamp},    {Qt::CTRL | Qt::Key_X, Cut},
        {Qt::SHIFT | Qt::Key_Delete, Cut},    {Qt::ALT | Qt::Key_Backspace, Undo},
        {QKeySequence(Qt::Key_F6), NextPane}, {Qt::SHIFT | Qt::Key_F6, PreviousPane},
        {Qt::CTRL | Qt::Key_Y, Redo},         {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Redo},
        {Qt::CTRL | Qt::Key_T, PinToScreen},
    };
    // Accelerators() must list exactly these pairs in this order, because entries are matched by
    // index.
    ASSERT_EQ(Accelerators().size(), described.size());
    for (size_t i = 0; i < described.size(); ++i) {
        // The table's key text is parsed in portable form, so the result does not depend on the
        // platform's key names.
        EXPECT_EQ(QKeySequence(Text(Accelerators()[i].keys), QKeySequence::PortableText), described[i].first);
        EXPECT_EQ(Accelerators()[i].id, described[i].second);
        QAction* action = frame->AcceleratorAction(described[i].second);
        ASSERT_NE(action, nullptr);
        // Copy, Paste, Cut and Redo each have two sequences; both must be among the shortcuts of
        // the one action returned for that id.
        EXPECT_TRUE(action->shortcuts().contains(described[i].first)) << Accelerators()[i].keys;
    }
    // A menu entry shows only the key its label names.
    for (int id : {SaveAs, Copy, Paste}) EXPECT_TRUE(frame->CommandAction(id)->shortcuts().isEmpty()) << id;
}

TEST_F(MainFrameTest, TrayMenuMatchesItsTableWithRestoreAsDefault) {
    Build();
    const QList<QAction*> items = frame->TrayMenu()->actions();
    ASSERT_EQ(items.size(), qsizetype(TrayMenu().size()));
    for (size_t i = 0; i < TrayMenu().size(); ++i) {
        // A table separator must be a separator action at the same index, and a command entry must
        // not be one.
        EXPECT_EQ(items[i]->isSeparator(), TrayMenu()[i].id == kSeparator);
        if (TrayMenu()[i].id == kSeparator) continue;
        EXPECT_EQ(items[i]->data().toInt(), TrayMenu()[i].id);
        EXPECT_EQ(items[i]->text(), Text(TrayMenu()[i].label));
    }
    // Restore is the tray menu's first entry and its default action.
    EXPECT_EQ(frame->TrayMenu()->defaultAction(), items.first());
    EXPECT_EQ(items.first()->data().toInt(), CommandId::RestoreWindow);
    EXPECT_EQ(frame->windowTitle(), "Grabora");
}

TEST_F(MainFrameTest, StatusBarShowsReadyPromptsAndLockPanes) {
    Build();
    ShowActive();
    // The idle prompt is a QLabel in the status bar, found by its object name.
    const QLabel* idle = frame->statusBar()->findChild<QLabel*>("idlePrompt");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->text(), Text(kIdlePrompt));

    QAction* copy = frame->CommandAction(CommandId::Copy);
    // showStatusText sends the action's status tip to the frame, which must show the table's
    // prompt as the status bar's temporary message.
    copy->showStatusText(frame.get());
    EXPECT_EQ(frame->statusBar()->currentMessage(), Text(FindMenuItem(CommandId::Copy)->prompt));
    frame->statusBar()->clearMessage();
    // Clearing the temporary message leaves the idle label visible.
    EXPECT_TRUE(idle->isVisible());

    // Show takes three lock flags. An off flag leaves an empty text in its place: {true, false,
    // true} empties only the middle text.
    frame->LockIndicators()->Show({true, false, true});
    EXPECT_EQ(frame->LockIndicators()->Texts(), QStringList({"大写", "", "滚动"}));
    frame->LockIndicators()->Show({false, true, false});
    EXPECT_EQ(frame->LockIndicators()->Texts(), QStringList({"", "数字", ""}));
}

TEST_F(MainFrameTest, CommandsReachTheirPaneWhicheverPaneHasTheFocus) {
    Build();
    ShowActive();
    // The same commands are sent twice, once with each pane focused, to show that focus does not
    // decide where a command goes.
    for (QWidget* focused : {static_cast<QWidget*>(settings), static_cast<QWidget*>(image)}) {
        focused->setFocus();
        // ActivePane follows keyboard focus.
        ASSERT_EQ(frame->ActivePane(), focused);
        frame->CommandAction(CommandId::CaptureRegion)->trigger();
        // The fifth tray entry must run CaptureScreen, as image->ran below shows.
        frame->TrayMenu()->actions().at(4)->trigger();  // "捕捉全屏幕(&F)"
        frame->CommandAction(CommandId::AdvancedSettings)->trigger();
        frame->CommandAction(CommandId::ResetDefaults)->trigger();
    }
    // The image pane claims both captures and the settings pane its two settings commands, so each
    // pane gets its own pair once per pass: four runs each.
    EXPECT_EQ(image->ran, (std::vector<int>{CommandId::CaptureRegion, CommandId::CaptureScreen,
                                            CommandId::CaptureRegion, CommandId::CaptureScreen}));
    EXPECT_EQ(settings->ran, (std::vector<int>{CommandId::AdvancedSettings, CommandId::ResetDefaults,
                                               CommandId::AdvancedSettings, CommandId::ResetDefaults}));
}

// Both panes claim Copy. Each press has to land in the pane that does not have focus: Ctrl+C with
// settings focused reaches image, and Ctrl+Insert with image focused reaches settings.
TEST_F(MainFrameTest, AcceleratorGoesToTheInactivePaneFirst) {
    Build();
    ShowActive();
    settings->setFocus();
    Press(Qt::Key_C, Qt::ControlModifier);
    image->setFocus();
    Press(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(image->ran, std::vector<int>{CommandId::Copy});
    EXPECT_EQ(settings->ran, std::vector<int>{CommandId::Copy});
}

TEST_F(MainFrameTest, UnclaimedCommandsAreDisabled) {
    Build();
    // No recording pane claims these ids, so their menu actions are disabled.
    for (int id : {CommandId::OpenImage, CommandId::Print, CommandId::AddStamp, CommandId::Hotkeys, CommandId::About}) {
        EXPECT_FALSE(frame->CommandAction(id)->isEnabled()) << id;
    }
    for (int id : {CommandId::Cut, CommandId::Undo, CommandId::Print}) {
        EXPECT_FALSE(frame->AcceleratorAction(id)->isEnabled()) << id;
    }
    // Exit is enabled although neither pane claims it, as is NextPane at the end.
    for (int id : {CommandId::CaptureRegion, CommandId::ResetDefaults, CommandId::Exit}) {
        EXPECT_TRUE(frame->CommandAction(id)->isEnabled()) << id;
    }
    EXPECT_TRUE(frame->AcceleratorAction(CommandId::NextPane)->isEnabled());
}

TEST_F(MainFrameTest, F6AndShiftF6MoveBetweenThePanes) {
    Build();
    ShowActive();
    // Without any F6, the settings pane is active once the window is shown.
    EXPECT_EQ(frame->ActivePane(), settings) << "the settings panel is active at start";
    // With two panes, F6 and Shift+F6 each alternate between them, so each press switches both the
    // active pane and the focus widget.
    Press(Qt::Key_F6);
    EXPECT_EQ(frame->ActivePane(), image);
    EXPECT_EQ(QApplication::focusWidget(), image);
    Press(Qt::Key_F6);
    EXPECT_EQ(frame->ActivePane(), settings);
    Press(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(frame->ActivePane(), image);
    Press(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), settings);
}

// Hiding into the tray is the real program's, under a desktop with one (gui_shell); the
// offscreen platform has no notification area.
TEST_F(MainFrameTest, WithoutATrayCloseMinimisesOrEndsAsChosenAndRestoreShowsAgain) {
    // Runs once with close minimising and once with close ending the program. Each Build replaces
    // the previous frame and its panes.
    for (int closeQuits : {0, 1}) {
        SCOPED_TRACE(closeQuits);
        document.CloseQuits = closeQuits;
        Build();
        // The offscreen platform has no notification area, so the tray icon is not shown.
        ASSERT_FALSE(frame->Tray()->Shown());
        ShowActive();
        // The spy is attached after showing, so only exits caused by the close below are counted.
        QSignalSpy exits(frame.get(), &CMainFrame::exitRequested);
        // close() returns false because the close event is refused in both modes.
        EXPECT_FALSE(frame->close()) << "the close itself is refused";
        if (closeQuits) {
            // The exit signal may come only after the close returns, so the event loop runs until
            // it arrives (qWaitFor's default timeout).
            EXPECT_TRUE(QTest::qWaitFor([&] { return !exits.isEmpty(); })) << "no exit after the close";
            EXPECT_FALSE(frame->isVisible());
            continue;
        }
        EXPECT_TRUE(frame->isVisible()) << "a hidden window could not be found again";
        EXPECT_TRUE(frame->isMinimized());
        EXPECT_TRUE(exits.isEmpty());
        // RestoreWindow is routed like any command, and true means it was handled.
        EXPECT_TRUE(frame->RouteCommand(CommandId::RestoreWindow));
        EXPECT_TRUE(frame->isVisible());
        EXPECT_FALSE(frame->isMinimized());
    }
}

TEST_F(MainFrameTest, TheFileMenuListsTheRecentFilesOrTheDisabledPlaceholder) {
    // The real profile store is used here, not the fixture's memory store, so the list is emptied
    // before and after to keep the test independent of stored entries.
    QtProfileStore settingsFile;
    for (const std::string& path : ReadRecentFiles(settingsFile)) ForgetRecentFile(settingsFile, path);
    Build();
    // The menu is rebuilt from the store on demand, not when the store changes.
    frame->UpdateRecentFileMenu();
    // With an empty list the first slot stays visible as a disabled placeholder.
    QAction* first = frame->CommandAction(CommandId::RecentFile);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->text(), Text("最近文件"));
    EXPECT_FALSE(first->isEnabled()) << "nobody opens an entry that is not there";

    // a&b.png is noted last, so it is newest and takes slot 0.
    for (const char* path : {"/pictures/old.png", "/pictures/a&b.png"}) NoteRecentFile(settingsFile, path);
    frame->UpdateRecentFileMenu();
    // Expected state of each recent-file slot; text is null where only visibility is checked.
    const struct {
        int slot;
        bool visible;
        const char* text;
    } entries[] = {{0, true, "&1 /pictures/a&&b.png"},
                   {1, true, "&2 /pictures/old.png"},
                   {2, false, nullptr},
                   {3, false, nullptr}};
    for (const auto& e : entries) {
        QAction* entry = frame->CommandAction(CommandId::RecentFile + e.slot);
        // Every slot's action exists even when hidden, so unused slots are hidden rather than
        // removed.
        ASSERT_TRUE(entry) << e.slot;
        EXPECT_EQ(entry->isVisible(), e.visible) << e.slot;
        if (e.text) {
            EXPECT_EQ(entry->text(), Text(e.text));
        }
    }
    for (const std::string& path : ReadRecentFiles(settingsFile)) ForgetRecentFile(settingsFile, path);
}

TEST_F(MainFrameTest, ViewMenuTogglesToolbarAndStatusBar) {
    Build();
    ShowActive();
    QAction* toolbar = frame->CommandAction(CommandId::ToggleToolbar);
    QAction* status = frame->CommandAction(CommandId::ToggleStatusBar);
    // Both bars start shown, with their toggle actions checked.
    EXPECT_TRUE(toolbar->isChecked());
    toolbar->trigger();
    // The check state follows the bar: hiding it unchecks its action, and showing it again
    // rechecks it.
    EXPECT_TRUE(frame->ToolBar()->isHidden());
    EXPECT_FALSE(toolbar->isChecked());
    status->trigger();
    EXPECT_TRUE(frame->statusBar()->isHidden());
    EXPECT_FALSE(status->isChecked());
    toolbar->trigger();
    EXPECT_FALSE(frame->ToolBar()->isHidden());
    EXPECT_TRUE(toolbar->isChecked());
}

TEST_F(MainFrameTest, SettingsColumnTakesTheRuleWidthAndKeepsItOnResize) {
    // A measured width is used as given (185), a missing one gives 120, and an oversized one is
    // capped at 200.
    for (const auto& [measured, width] :
         std::vector<std::pair<std::optional<int>, int>>{{std::nullopt, 120}, {185, 185}, {20000, 200}}) {
        Build(measured);
        ShowActive();
        EXPECT_EQ(frame->Splitter()->sizes().at(0), width);
        // Widening the window by 100 pixels must leave the settings column as it was.
        frame->resize(frame->width() + 100, frame->height());
        QApplication::processEvents();
        EXPECT_EQ(frame->Splitter()->sizes().at(0), width) << "the image view takes the extra width";
        // The frame is destroyed before the next Build, so only one window exists at a time.
        frame.reset();
    }
}

}  // namespace
