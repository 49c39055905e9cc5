#pragma once
// The main window: menu bar, toolbar, status bar, the tray icon, and the settings panel and
// image view side by side in a splitter. Closing it hides it in the tray (minimises it, or ends
// the program as the user chose, where no tray shows the icon); the exit commands end the
// program. Every command, whatever it came from (menu, toolbar, accelerator, tray menu,
// a second start), goes through RouteCommand.

#include "app/StandardPanes.h"
#include "document/DocumentPorts.h"
#include "shell/CommandRouting.h"

#include <QMainWindow>

#include <map>
#include <memory>
#include <vector>

class CSystemTray;
class CVistrelDoc;
class LockKeyPanes;
class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;

class CMainFrame : public QMainWindow, public CommandHandler, public DocumentObserver {
    Q_OBJECT
public:
    explicit CMainFrame(CVistrelDoc& document, const PaneFactory& createPanes = CreateStandardPanes);
    ~CMainFrame() override;

    // Offers the command along the routing chain; false when nobody ran it.
    bool RouteCommand(int id);
    CommandState RoutedState(int id) const;
    // Enables or disables every command's actions after what their handlers say now.
    void UpdateCommandStates();
    // The File menu's recent-file entries after the stored list (the placeholder when empty).
    void UpdateRecentFileMenu();

    // The menu bar's action of a command (the toolbar shares it); null for none.
    QAction* CommandAction(int id) const;
    // The action that carries a command's accelerator keys; null for none.
    QAction* AcceleratorAction(int id) const;
    QMenu* TrayMenu() const { return trayMenu_; }
    QToolBar* ToolBar() const { return toolbar_; }
    QSplitter* Splitter() const { return splitter_; }
    LockKeyPanes* LockIndicators() const { return lockPanes_; }
    CSystemTray* Tray() const { return tray_.get(); }
    QWidget* SettingsPane() const { return panes_.at(0).widget; }
    QWidget* ImagePane() const { return panes_.at(1).widget; }
    QWidget* ActivePane() const { return panes_.at(activePane_).widget; }

    CommandState QueryCommand(int id) const override;
    void RunCommand(int id) override;
    void OnDocumentUpdated() override;

signals:
    // An exit command ran: the window is hidden; the owner ends the program.
    void exitRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QAction* MakeCommandAction(int id, const char* label, const char* prompt, const char* tooltip);
    void CreateMenus();
    void CreateToolbar();
    void CreateAccelerators();
    void CreateStatusBar();
    void CreateTray();
    void CreatePanes(const PaneFactory& createPanes);
    std::vector<CommandHandler*> Order() const;
    void NoteFocus(QWidget* focused);
    void ActivatePane(int step);
    void Restore();
    void Exit();

    CVistrelDoc& document_;
    QMetaObject::Connection focusWatch_;
    std::map<int, QAction*> actions_;
    std::map<int, QAction*> accelerators_;
    std::vector<QAction*> routedActions_;  // every action that carries a command, tray included
    QToolBar* toolbar_ = nullptr;
    QSplitter* splitter_ = nullptr;
    LockKeyPanes* lockPanes_ = nullptr;
    QMenu* trayMenu_ = nullptr;
    std::unique_ptr<CSystemTray> tray_;
    std::vector<FramePane> panes_;
    size_t activePane_ = 0;
    bool exiting_ = false;
};
