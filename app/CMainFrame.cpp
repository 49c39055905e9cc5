#include "app/CMainFrame.h"

#include "app/CSystemTray.h"
#include "app/LockKeyPanes.h"
#include "app/PendingWrites.h"
#include "app/Texts.h"
#include "app/ToolbarIcons.h"
#include "document/CVistrelDoc.h"
#include "platform/QtProfileStore.h"
#include "settings/RecentFileList.h"
#include "shell/CommandIds.h"
#include "shell/MenuTables.h"
#include "shell/PaneWidth.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {

constexpr const char* kWindowTitle = "Grabora";
constexpr const char* kTrayTooltip = "Grabora";
constexpr int kInitialWidth = 800;
constexpr int kInitialHeight = 600;

// The tables hold catalogue sources.
QString Text(const char* source) {
    return Texts::tr(source);
}

// "&1 /home/me/shot.png": the entry's number is its mnemonic; an ampersand in the path is shown.
QString RecentFileLabel(size_t slot, const std::string& path) {
    QString shown = QDir::toNativeSeparators(QString::fromStdString(path));
    shown.replace(u'&', QLatin1String("&&"));
    return QString("&%1 %2").arg(slot + 1).arg(shown);
}

}  // namespace

CMainFrame::CMainFrame(CVistrelDoc& document, const PaneFactory& createPanes) : document_(document) {
    setWindowTitle(QString::fromLatin1(kWindowTitle));
    setWindowIcon(AppIcon());
    // The toolbar is shown and hidden through the View menu, which keeps its check mark right.
    setContextMenuPolicy(Qt::NoContextMenu);
    resize(kInitialWidth, kInitialHeight);

    CreateMenus();
    CreateToolbar();
    CreateAccelerators();
    CreateStatusBar();
    CreateTray();
    CreatePanes(createPanes);

    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { NoteFocus(now); });
    document_.AddObserver(this);
    UpdateCommandStates();
}

CMainFrame::~CMainFrame() {
    // The widgets that go after this destructor move the focus; by then there is no frame to tell.
    disconnect(focusWatch_);
    document_.RemoveObserver(this);
    // The icon leaves the notification area before the panes go.
    tray_.reset();
}

QAction* CMainFrame::MakeCommandAction(int id, const char* label, const char* prompt, const char* tooltip) {
    auto* action = new QAction(Text(label), this);
    action->setData(id);
    if (prompt) action->setStatusTip(Text(prompt));
    if (tooltip) action->setToolTip(Text(tooltip));
    connect(action, &QAction::triggered, this, [this, id] { RouteCommand(id); });
    routedActions_.push_back(action);
    return action;
}

void CMainFrame::CreateMenus() {
    for (const MenuEntry& menuEntry : MainMenus()) {
        QMenu* menu = menuBar()->addMenu(Text(menuEntry.title));
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
        for (const MenuItemEntry& item : menuEntry.items) {
            if (item.id == kSeparator) {
                menu->addSeparator();
                continue;
            }
            QAction* action = MakeCommandAction(item.id, item.label, item.prompt, item.tooltip);
            menu->addAction(action);
            actions_[item.id] = action;
            // The placeholder is the list's first entry; the others follow it, shown once used.
            if (item.id != CommandId::RecentFile) continue;
            for (int slot = 1; slot < int(kRecentFileCount); ++slot) {
                QAction* entry = MakeCommandAction(item.id + slot, item.label, item.prompt, item.tooltip);
                entry->setVisible(false);
                menu->addAction(entry);
                actions_[item.id + slot] = entry;
            }
        }
    }
    for (int id : {CommandId::ToggleToolbar, CommandId::ToggleStatusBar}) actions_.at(id)->setCheckable(true);
}

void CMainFrame::CreateToolbar() {
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName("toolbar");
    toolbar_->setIconSize(QSize(kToolbarIconWidth, kToolbarIconHeight));
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar_->setMovable(true);
    toolbar_->setFloatable(true);
    toolbar_->setAllowedAreas(Qt::AllToolBarAreas);
    for (int id : ToolbarButtons()) {
        if (id == kSeparator) {
            toolbar_->addSeparator();
            continue;
        }
        QAction* action = actions_.at(id);
        action->setIcon(ToolbarIcon(id));
        toolbar_->addAction(action);
    }
    // Menus show text only; the icons are the toolbar's.
    for (auto& [id, action] : actions_) action->setIconVisibleInMenu(false);
    addToolBar(Qt::TopToolBarArea, toolbar_);
    connect(toolbar_, &QToolBar::visibilityChanged, this, &CMainFrame::UpdateCommandStates);
}

void CMainFrame::CreateAccelerators() {
    // Actions of their own, apart from the menu's, so a menu entry shows no key its label
    // does not name. On the window itself, the keys work wherever the focus is inside it.
    for (const AcceleratorEntry& accelerator : Accelerators()) {
        QAction*& action = accelerators_[accelerator.id];
        if (!action) {
            action = MakeCommandAction(accelerator.id, "", nullptr, nullptr);
            addAction(action);
        }
        action->setShortcuts(action->shortcuts()
                             << QKeySequence(QString::fromLatin1(accelerator.keys), QKeySequence::PortableText));
    }
}

void CMainFrame::CreateStatusBar() {
    // The idle text is an ordinary pane widget: a prompt shown over it hides it, and clearing
    // the prompt brings it back.
    auto* idle = new QLabel(Text(kIdlePrompt), statusBar());
    idle->setObjectName("idlePrompt");
    statusBar()->addWidget(idle, 1);
    lockPanes_ = new LockKeyPanes(statusBar());
}

void CMainFrame::CreateTray() {
    trayMenu_ = new QMenu(this);
    connect(trayMenu_, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    for (const MenuItemEntry& item : ::TrayMenu()) {
        if (item.id == kSeparator) {
            trayMenu_->addSeparator();
            continue;
        }
        const MenuItemEntry* menuBarItem = FindMenuItem(item.id);
        trayMenu_->addAction(
            MakeCommandAction(item.id, item.label, menuBarItem ? menuBarItem->prompt : nullptr, nullptr));
    }
    // The first entry (restore the window) is the default item: bold, and run by a double-click.
    trayMenu_->setDefaultAction(trayMenu_->actions().first());
    tray_ = std::make_unique<CSystemTray>();
    tray_->Create(QString::fromLatin1(kTrayTooltip), AppIcon(), trayMenu_);
}

void CMainFrame::CreatePanes(const PaneFactory& createPanes) {
    splitter_ = new QSplitter(Qt::Horizontal, this);
    const FramePanes panes = createPanes(document_, splitter_);
    panes_ = {panes.settings, panes.image};
    for (const FramePane& pane : panes_) splitter_->addWidget(pane.widget);
    splitter_->setChildrenCollapsible(false);
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);

    const int width = SettingsColumnWidth(panes.settingsFormWidth);
    panes.settings.widget->setMinimumWidth(kMinimumPaneWidth);
    splitter_->setSizes({width, std::max(kInitialWidth - width, kMinimumPaneWidth)});
    setCentralWidget(splitter_);

    // The settings panel is the active pane at start.
    activePane_ = 0;
    panes.settings.widget->setFocus(Qt::OtherFocusReason);
}

std::vector<CommandHandler*> CMainFrame::Order() const {
    std::vector<CommandHandler*> handlers;
    for (const FramePane& pane : panes_) handlers.push_back(pane.handler);
    return RoutingOrder(handlers, panes_.at(activePane_).handler, const_cast<CMainFrame*>(this));
}

bool CMainFrame::RouteCommand(int id) {
    const bool ran = ::RouteCommand(Order(), id);
    UpdateCommandStates();
    return ran;
}

CommandState CMainFrame::RoutedState(int id) const {
    return ::RoutedState(Order(), id);
}

void CMainFrame::UpdateCommandStates() {
    UpdateRecentFileMenu();
    for (QAction* action : routedActions_)
        action->setEnabled(RoutedState(action->data().toInt()) == CommandState::Enabled);
    actions_.at(CommandId::ToggleToolbar)->setChecked(!toolbar_->isHidden());
    actions_.at(CommandId::ToggleStatusBar)->setChecked(!statusBar()->isHidden());
}

void CMainFrame::UpdateRecentFileMenu() {
    const std::vector<std::string> files = ReadRecentFiles(QtProfileStore());
    for (size_t slot = 0; slot < kRecentFileCount; ++slot) {
        QAction* entry = actions_.at(CommandId::RecentFile + int(slot));
        // An empty list shows the placeholder, disabled.
        if (slot < files.size()) {
            entry->setText(RecentFileLabel(slot, files[slot]));
        } else if (slot == 0) {
            entry->setText(Text(FindMenuItem(CommandId::RecentFile)->label));
        }
        entry->setVisible(slot == 0 || slot < files.size());
    }
}

QAction* CMainFrame::CommandAction(int id) const {
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

QAction* CMainFrame::AcceleratorAction(int id) const {
    const auto found = accelerators_.find(id);
    return found == accelerators_.end() ? nullptr : found->second;
}

CommandState CMainFrame::QueryCommand(int id) const {
    switch (id) {
        case CommandId::RestoreWindow:
        case CommandId::Exit:
        case CommandId::TrayExit:
        case CommandId::ToggleToolbar:
        case CommandId::ToggleStatusBar:
        case CommandId::NextPane:
        case CommandId::PreviousPane: return CommandState::Enabled;
        default: return CommandState::NotHandled;
    }
}

void CMainFrame::RunCommand(int id) {
    switch (id) {
        case CommandId::RestoreWindow: Restore(); break;
        case CommandId::Exit:
        case CommandId::TrayExit: Exit(); break;
        case CommandId::ToggleToolbar: toolbar_->setHidden(!toolbar_->isHidden()); break;
        case CommandId::ToggleStatusBar: statusBar()->setHidden(!statusBar()->isHidden()); break;
        case CommandId::NextPane: ActivatePane(+1); break;
        case CommandId::PreviousPane: ActivatePane(-1); break;
        default: break;
    }
}

void CMainFrame::OnDocumentUpdated() {
    UpdateCommandStates();
}

void CMainFrame::NoteFocus(QWidget* focused) {
    for (size_t i = 0; i < panes_.size(); ++i) {
        if (focused && (focused == panes_[i].widget || panes_[i].widget->isAncestorOf(focused))) {
            activePane_ = i;
            UpdateCommandStates();
            return;
        }
    }
}

void CMainFrame::ActivatePane(int step) {
    const int count = int(panes_.size());
    activePane_ = size_t(((int(activePane_) + step) % count + count) % count);
    panes_[activePane_].widget->setFocus(Qt::OtherFocusReason);
}

void CMainFrame::Restore() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void CMainFrame::Exit() {
    exiting_ = true;
    if (PictureWriteQueue* queue = document_.Ports().writeQueue) FinishPendingWrites(*queue, *statusBar());
    close();
    emit exitRequested();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (exiting_) {
        event->accept();
        return;
    }
    // Closing sends the window to the tray and the program keeps running. Without a notification
    // area a hidden window could not be found again: it is minimised instead, or the program
    // ends when the user chose so.
    event->ignore();
    if (tray_->Shown()) {
        hide();
    } else if (document_.CloseQuits != 0) {
        QTimer::singleShot(0, this, [this] { RouteCommand(CommandId::Exit); });
    } else {
        setWindowState(windowState() | Qt::WindowMinimized);
    }
}

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    lockPanes_->StartPolling();
}

void CMainFrame::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    lockPanes_->StopPolling();
}
