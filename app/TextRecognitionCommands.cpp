/*
 * Runs the text recognition commands for the view. They are enabled only while the document has an
 * image and no reading is under way, so at most one worker thread exists at a time. Read copies
 * the shown picture, recognises it on a new thread, and when it finishes hands the copy and the
 * result to a callback on this object's thread. Choosing an area is a small mode: ChooseArea
 * starts it, Press, Drag and Release track the drag in picture pixels, and Release or Cancel end
 * it.
 */
#include "app/TextRecognitionCommands.h"

#include "app/RecognisedTextDialog.h"
#include "app/RedactTextDialog.h"
#include "app/Texts.h"
#include "document/CVistrelDoc.h"
#include "ocr/TextPatterns.h"
#include "platform/TextRecogniserLoader.h"
#include "shell/CommandIds.h"

#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QThread>
#include <QWidget>

#include <algorithm>

namespace {

// Redaction boxes reach this far beyond the recognised boxes, over the letters' soft edges.
constexpr int32_t kRedactionMargin = 2;
constexpr MarkColour kRedactionColour{0, 0, 0};

// Grows the box by the margin on every side; a 10 x 5 box at (20, 30) becomes 14 x 9 at (18, 28).
RedactMark RedactionOver(const PictureArea& area) {
    return {{area.x - kRedactionMargin, area.y - kRedactionMargin, area.width + 2 * kRedactionMargin,
             area.height + 2 * kRedactionMargin},
            kRedactionColour};
}

}  // namespace

TextRecognitionCommands::TextRecognitionCommands(CVistrelDoc& document, QWidget* view, QWidget* surface,
                                                 StatusText showStatus)
    : document_(document), view_(view), surface_(surface), showStatus_(std::move(showStatus)) {}

TextRecognitionCommands::~TextRecognitionCommands() {
    if (!worker_) return;
    // Disconnecting first keeps the finished handler, which uses members, from running for this
    // object. wait then blocks until recognition returns, because the thread uses recogniser_,
    // which is destroyed right after.
    worker_->disconnect(this);
    worker_->wait();
    delete worker_;
}

CommandState TextRecognitionCommands::QueryCommand(int id) const {
    switch (id) {
        case CommandId::CopyText:
        case CommandId::CopyTextFromArea:
        case CommandId::RedactText:
            return document_.HasImage() && !Busy() ? CommandState::Enabled : CommandState::Disabled;
        default: return CommandState::NotHandled;
    }
}

bool TextRecognitionCommands::RunCommand(int id) {
    const CommandState state = QueryCommand(id);
    // A disabled command of ours is still reported as taken (true) although nothing runs; a
    // command that is not ours returns false.
    if (state != CommandState::Enabled) return state == CommandState::Disabled;
    switch (id) {
        case CommandId::CopyText:
            CopyText({0, 0, document_.ProcessedWidth(), document_.ProcessedHeight()});
            return true;
        case CommandId::CopyTextFromArea: ChooseArea(); return true;
        case CommandId::RedactText: Redact(); return true;
        default: return false;
    }
}

bool TextRecognitionCommands::LoadRecogniser() {
    // The recogniser is loaded once and kept. After a failed load recogniser_ stays empty, so the
    // next use tries again.
    if (recogniser_) return true;
    LoadedRecogniser loaded = LoadTextRecogniser();
    if (!loaded.recogniser) {
        document_.ShowMessage(loaded.message);
        return false;
    }
    recogniser_ = std::move(loaded.recogniser);
    return true;
}

void TextRecognitionCommands::Read(PictureArea area, Finished finished) {
    const RgbImage* shown = document_.ProcessedImage();
    // When there is no picture or no recogniser, nothing starts, so no busy cursor or status is
    // left set.
    if (!shown || !LoadRecogniser()) return;
    // A copy shares the picture's bytes; the document gets bytes of its own should it change them.
    const RgbImage picture = *shown;
    auto result = std::make_shared<RecognitionResult>();
    // The thread gets the raw recogniser pointer, which stays valid because the destructor waits
    // for the thread. The result is shared so the thread and the finished handler see the same
    // object.
    worker_ = QThread::create([recogniser = recogniser_.get(), picture, area, result] {
        try {
            *result = recogniser->Recognise(picture, area, kDefaultRecognitionLanguages);
        } catch (const std::exception&) {  // out of memory within the recogniser
            result->failure = RecognitionFailure::NotRead;
        }
    });
    // Clears worker_ first so Busy is false before the callback runs, then either reports the
    // failure or passes on the picture copy and the result.
    connect(worker_, &QThread::finished, this, [this, picture, result, finished = std::move(finished)] {
        worker_->deleteLater();
        worker_ = nullptr;
        QGuiApplication::restoreOverrideCursor();
        showStatus_({});
        if (result->failure != RecognitionFailure::None) {
            document_.ShowMessage(RecognitionFailureText(result->failure, kDefaultRecognitionLanguages));
            return;
        }
        finished(picture, *result);
    });
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    showStatus_(Texts::tr("正在识别文字……"));
    worker_->start();
}

void TextRecognitionCommands::CopyText(PictureArea area) {
    Read(area, [this](const RgbImage&, const RecognitionResult& result) {
        RecognisedTextDialog dialog(QString::fromStdString(TextOfWords(result.words)), view_);
        dialog.exec();
    });
}

void TextRecognitionCommands::ChooseArea() {
    choosingArea_ = true;
    dragStart_.reset();
    surface_->setCursor(Qt::CrossCursor);
    showStatus_(Texts::tr("拖出要识别文字的区域，按 Esc 取消。"));
}

void TextRecognitionCommands::Redact() {
    RedactTextDialog dialog(view_, [this](const std::string& text) { document_.ShowMessage(text); });
    if (dialog.exec() != QDialog::Accepted) return;
    Read({0, 0, document_.ProcessedWidth(), document_.ProcessedHeight()},
         [this, expression = *dialog.Expression()](const RgbImage& picture, const RecognitionResult& result) {
             const RgbImage* now = document_.ProcessedImage();
             // The copy shares its pixel block with the document's until either side changes. A
             // different block means the image changed or was replaced during recognition, so the
             // boxes would fall in the wrong places.
             if (!now || !now->pixels.SharesBlockWith(picture.pixels)) {
                 showStatus_(Texts::tr("识别期间图像已改变，没有添加涂黑标记。"));
                 return;
             }
             std::vector<PictureArea> areas;
             // Matching can throw regex_error when the pattern is too complex; it is reported and
             // no marks are added.
             try {
                 areas = MatchedAreas(result.words, expression);
             } catch (const std::regex_error&) {
                 document_.ShowMessage(Texts::tr("正则表达式过于复杂，无法在识别出的文字中查找。").toStdString());
                 return;
             }
             if (!areas.empty()) {
                 // The new boxes are appended to a copy and set in one call, so they form a single
                 // history step.
                 Markup marks = document_.Marks();
                 for (const PictureArea& area : areas) marks.items.emplace_back(RedactionOver(area));
                 document_.SetMarks(std::move(marks), view_);
             }
             showStatus_(Texts::tr("已添加 %1 个涂黑标记。").arg(areas.size()));
         });
}

bool TextRecognitionCommands::Press(Qt::MouseButton button, MarkPoint at) {
    if (!choosingArea_) return false;
    // Other buttons are taken but do nothing while an area is being chosen.
    if (button != Qt::LeftButton) return true;
    dragStart_ = at;
    dragEnd_ = at;
    return true;
}

bool TextRecognitionCommands::Drag(MarkPoint at) {
    if (!choosingArea_) return false;
    if (!dragStart_) return true;
    dragEnd_ = at;
    surface_->update();
    return true;
}

bool TextRecognitionCommands::Release(MarkPoint at) {
    if (!choosingArea_ || !dragStart_) return false;
    dragEnd_ = at;
    const PictureArea area = Dragged();
    choosingArea_ = false;
    dragStart_.reset();
    surface_->unsetCursor();
    showStatus_({});
    surface_->update();
    // A click without movement gives width 0 and reads nothing; the image may also have gone
    // during the drag.
    if (area.width > 0 && area.height > 0 && document_.HasImage()) CopyText(area);
    return true;
}

bool TextRecognitionCommands::Cancel() {
    if (!choosingArea_) return false;
    choosingArea_ = false;
    dragStart_.reset();
    surface_->unsetCursor();
    showStatus_({});
    surface_->update();
    return true;
}

PictureArea TextRecognitionCommands::Dragged() const {
    if (!dragStart_) return {};
    // Any drag direction is normalised: from (50, 40) to (10, 20) gives x 10, y 20, width 40,
    // height 20.
    const int32_t left = std::min(dragStart_->x, dragEnd_.x);
    const int32_t top = std::min(dragStart_->y, dragEnd_.y);
    return {left, top, std::max(dragStart_->x, dragEnd_.x) - left, std::max(dragStart_->y, dragEnd_.y) - top};
}

void TextRecognitionCommands::Paint(QPainter& painter, QPoint pictureOrigin) const {
    if (!choosingArea_ || !dragStart_) return;
    const PictureArea area = Dragged();
    painter.save();
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(pictureOrigin + QPoint(area.x, area.y), QSize(area.width, area.height)));
    painter.restore();
}

bool TextRecognitionCommands::ContextMenu(QPoint globalPosition) {
    // While the commands are disabled or busy there is no menu, and false leaves the click to the
    // caller.
    if (QueryCommand(CommandId::CopyText) != CommandState::Enabled) return false;
    QMenu menu(view_);
    menu.addAction(Texts::tr("复制文字"), this, [this] { RunCommand(CommandId::CopyText); });
    menu.addAction(Texts::tr("复制区域中的文字"), this, [this] { RunCommand(CommandId::CopyTextFromArea); });
    menu.exec(globalPosition);
    return true;
}
