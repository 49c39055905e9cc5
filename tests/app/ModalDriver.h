#pragma once
// Plays the user in the next modal window of type Dialog (a dialog, a message box, the colour
// chooser): as soon as one is shown, the action runs on it once. Drivers for nested windows
// are set up together before the outer one opens.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <utility>

template <typename Dialog>
class ModalDriver {
public:
    explicit ModalDriver(std::function<void(Dialog&)> act) : act_(std::move(act)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            poll_.stop();
            shown = true;
            act_(*dialog);
        });
        poll_.start(10);
    }

    bool shown = false;

private:
    std::function<void(Dialog&)> act_;
    QTimer poll_;
};

// Records the text of the next message box and closes it.
class MessageBoxDriver {
public:
    MessageBoxDriver()
        : driver_([this](QMessageBox& box) {
              text = box.text();
              title = box.windowTitle();
              box.accept();
          }) {}
    bool shown() const { return driver_.shown; }
    QString text;
    QString title;

private:
    ModalDriver<QMessageBox> driver_;
};
