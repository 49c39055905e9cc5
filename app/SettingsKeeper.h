#pragma once
// Keeps the settings file in step with the document's options while the program runs, so that a
// program ended by logout, a signal, a lost X connection or even SIGKILL loses at most the last
// second of changes. Any change is noticed after the user's input or a document update; a burst
// (a slider drag, a row of clicks) becomes one write within a second of its start. A file that
// cannot be written is reported once per run, and the program goes on with its options in memory.

#include "document/DocumentPorts.h"
#include "settings/MemoryProfileStore.h"

#include <QObject>
#include <QTimer>

class CVistrelDoc;
class QtProfileStore;

class SettingsKeeper : public QObject, public DocumentObserver {
    Q_OBJECT
public:
    // Watches the document and the application's input from now on; when the process ends through
    // exit() (the toolkit does so when the X connection breaks), the options are written first.
    SettingsKeeper(CVistrelDoc& document, QtProfileStore& store, MessageSink& messages);
    ~SettingsKeeper() override;
    SettingsKeeper(const SettingsKeeper&) = delete;
    SettingsKeeper& operator=(const SettingsKeeper&) = delete;

    // A write within kCoalesceMilliseconds, unless one is pending already.
    void Schedule();
    // Writes changed options and every pending value to the file now; reports a failure once.
    void Flush();
    // The last write as the program ends: no message, nobody would see it.
    void WriteQuietly();

    void OnDocumentUpdated() override { Schedule(); }

    static constexpr int kCoalesceMilliseconds = 1000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Write();

    CVistrelDoc& document_;
    QtProfileStore& store_;
    MessageSink& messages_;
    MemoryProfileStore written_;  // the options as the file holds them since the last write
    QTimer timer_;
    bool reported_ = false;
};
