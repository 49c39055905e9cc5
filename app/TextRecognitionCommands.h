#pragma once
// Text read from the picture in the view. "复制文字" reads the whole picture, "复制区域中的文字"
// the area the user then drags on it (Escape gives up); either shows the text to correct and copy.
// "涂黑文字" reads the picture and covers the words that match the chosen pattern with redaction
// marks, as one step of the history, and says how many it added. The reading runs on a thread of
// its own under a busy cursor while the window answers; the recognition module is loaded on the
// first use, and a module that is missing or does not load is named in a message.

#include "markup/MarkupItems.h"
#include "ocr/TextRecognition.h"
#include "shell/CommandRouting.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <memory>
#include <optional>

class CVistrelDoc;
class QPainter;
class QThread;
class QWidget;

class TextRecognitionCommands : public QObject {
    Q_OBJECT
public:
    using StatusText = std::function<void(const QString&)>;

    // `surface` is the widget the picture is drawn on, which shows the cursor.
    TextRecognitionCommands(CVistrelDoc& document, QWidget* view, QWidget* surface, StatusText showStatus);
    // Waits for a reading under way: its thread holds the picture and the recogniser.
    ~TextRecognitionCommands() override;
    TextRecognitionCommands(const TextRecognitionCommands&) = delete;
    TextRecognitionCommands& operator=(const TextRecognitionCommands&) = delete;

    // NotHandled for other commands.
    CommandState QueryCommand(int id) const;
    // False for other commands.
    bool RunCommand(int id);

    // While an area is to be chosen, the left button's drag over the picture (in picture pixels)
    // chooses it, and the pointer's moves are this one's; true when taken.
    bool Press(Qt::MouseButton button, MarkPoint at);
    bool Drag(MarkPoint at);
    bool Release(MarkPoint at);
    // Escape: no area after all. True when one was being chosen.
    bool Cancel();
    // The area being dragged; `pictureOrigin` is where the picture's top-left pixel is on the viewport.
    void Paint(QPainter& painter, QPoint pictureOrigin) const;
    // The view's right-button menu where no mark takes it.
    bool ContextMenu(QPoint globalPosition);

private:
    using Finished = std::function<void(const RgbImage& picture, const RecognitionResult& result)>;

    bool Busy() const { return worker_ != nullptr; }
    bool LoadRecogniser();
    // Reads `area` of the picture shown now on a thread, then `finished` on this one.
    void Read(PictureArea area, Finished finished);
    void CopyText(PictureArea area);
    void ChooseArea();
    void Redact();
    PictureArea Dragged() const;

    CVistrelDoc& document_;
    QWidget* view_;
    QWidget* surface_;
    StatusText showStatus_;
    std::unique_ptr<TextRecogniser> recogniser_;
    QThread* worker_ = nullptr;  // the reading under way
    bool choosingArea_ = false;
    std::optional<MarkPoint> dragStart_;
    MarkPoint dragEnd_;
};
