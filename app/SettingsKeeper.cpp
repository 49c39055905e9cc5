#include "app/SettingsKeeper.h"

#include "app/Texts.h"
#include "document/CVistrelDoc.h"
#include "platform/QtProfileStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>

#include <cstdlib>

namespace {

// The keeper of the running program, for the write at process exit; null when there is none.
SettingsKeeper* gKeeper = nullptr;

void WriteAtProcessExit() {
    if (gKeeper) gKeeper->WriteQuietly();
}

MemoryProfileStore StoredForm(const CVistrelDoc& document) {
    MemoryProfileStore stored;
    document.Save(stored);
    return stored;
}

}  // namespace

SettingsKeeper::SettingsKeeper(CVistrelDoc& document, QtProfileStore& store, MessageSink& messages)
    : document_(document), store_(store), messages_(messages), written_(StoredForm(document)) {
    timer_.setSingleShot(true);
    timer_.setInterval(kCoalesceMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &SettingsKeeper::Flush);
    document_.AddObserver(this);
    QCoreApplication::instance()->installEventFilter(this);
    static const bool registered = std::atexit(WriteAtProcessExit) == 0;
    (void)registered;
    gKeeper = this;
}

SettingsKeeper::~SettingsKeeper() {
    gKeeper = nullptr;
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
    document_.RemoveObserver(this);
}

void SettingsKeeper::Schedule() {
    if (!timer_.isActive()) timer_.start();
}

// Every change the user makes ends with a button or key released; changes of the program's own
// (auto-save moving its name on) tell the views. Either arms the write.
bool SettingsKeeper::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease || type == QEvent::KeyRelease || type == QEvent::Wheel) Schedule();
    return QObject::eventFilter(watched, event);
}

bool SettingsKeeper::Write() {
    timer_.stop();
    MemoryProfileStore now = StoredForm(document_);
    if (now != written_) {
        document_.Save(store_);
        written_ = std::move(now);
    }
    return store_.Sync();
}

void SettingsKeeper::Flush() {
    if (Write() || reported_) return;
    reported_ = true;
    messages_.ShowMessage(Texts::tr("无法保存设置：写不进文件\n%1\n更改在本次运行中有效，但退出后可能丢失。")
                              .arg(QDir::toNativeSeparators(store_.FileName()))
                              .toStdString());
}

void SettingsKeeper::WriteQuietly() {
    Write();
}
