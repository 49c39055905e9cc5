#include "document/CVistrelDoc.h"

#include "document/EffectChain.h"
#include "document/ResizeTarget.h"
#include "image/Resample.h"
#include "image/ShapeEffects.h"
#include "settings/PicturesFolder.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

namespace {

// A target size no picture can have: refused before any memory is asked for, with the size kept
// for the message.
struct TargetTooLarge : std::bad_alloc {
    explicit TargetTooLarge(const TargetSize& target) : size(target) {}
    TargetSize size;
};

// A picture of the target size for the resampling to fill: the spare block when it is large
// enough and no larger than this picture on its shadow canvas would need (its old bytes are all
// written over), otherwise a new zero-filled one.
RgbImage MakeTargetImage(const TargetSize& size, PixelBuffer spare) {
    constexpr uint64_t kLargestSide = std::numeric_limits<int32_t>::max();
    const bool fits = size.width <= kLargestSide && size.height <= kLargestSide &&
                      ImageSizeFits(int64_t(size.width), int64_t(size.height));
    if (!fits) throw TargetTooLarge(size);
    const int64_t width = int64_t(size.width), height = int64_t(size.height);
    const size_t bytes = size_t(width) * size_t(height) * 3;
    const size_t most = std::max(bytes, ShadowCanvasBytes(width, height));
    if (bytes == 0 || spare.IsShared() || spare.capacity() < bytes || spare.capacity() > most)
        return MakeRgbImage(width, height);
    spare.resize(bytes, PixelBuffer::Fill::Overwrite);
    return RgbImage{int32_t(width), int32_t(height), std::move(spare)};
}

}  // namespace

CVistrelDoc::CVistrelDoc(const ProfileStore& store, std::string picturesFolder, const DocumentPorts& ports)
    : DocumentOptions(LoadOptions(store)), ports_(ports), picturesFolder_(std::move(picturesFolder)) {}

std::string CVistrelDoc::AutoSavePath() const {
    return AutoSavePathOf(Filename, picturesFolder_);
}

void CVistrelDoc::Save(ProfileStore& store) const {
    SaveOptions(*this, store);
}

void CVistrelDoc::Process(SenderWindow sender) {
    Run(sender, RawCapture::Kept);
}

void CVistrelDoc::ProcessOnce() {
    Run(nullptr, RawCapture::GivenUp);
}

void CVistrelDoc::Run(SenderWindow sender, RawCapture raw) {
    if (!raw_) return;
    WaitCursorScope wait(ports_.waitCursor);
    try {
        // The unmarked picture goes first, so that it never takes memory beside the effects'.
        unmarked_.reset();
        RunEffects(raw);
        ApplyAnnotations();
        DrawMarks(marks_);
    } catch (const std::bad_alloc& failure) {
        ReleaseProcessed();
        // The view shows at once that no picture is left to save or copy.
        UpdateAllViews();
        const auto* tooLarge = dynamic_cast<const TargetTooLarge*>(&failure);
        ShowMessage(tooLarge ? TargetTooLargeText(tooLarge->size) : Translated(kOutOfMemoryText));
        return;
    }
    SendToClipboard(sender);
    UpdateAllViews();
}

void CVistrelDoc::RunEffects(RawCapture raw) {
    const TargetSize target = ResizeTarget(raw_->width, raw_->height, *this);
    // The last run's picture, unless a view or the clipboard still holds it, is the memory the
    // resampling writes into: pages already there cost nothing, new ones are touched one by one.
    PixelBuffer spare = processed_ ? std::move(processed_->pixels) : PixelBuffer();
    processed_.reset();
    if (target.width == uint64_t(raw_->width) && target.height == uint64_t(raw_->height)) {
        // The raw capture's own bytes until an effect writes: the first write gives the
        // processed picture a copy of its own, and a run without effects copies nothing. The
        // last run's picture goes first, so that the two never take memory at once.
        spare.clear();
        processed_ = *raw_;
    } else {
        RgbImage image = MakeTargetImage(target, std::move(spare));
        ReserveShadowCanvas(image);
        Resample(*raw_, image, ResampleFilterFor(Filter));
        processed_ = std::move(image);
    }
    // Given up, the capture's bytes are the processed picture's alone and the effects write
    // over them without a copy; unless the shadow writes first, which copies the picture onto
    // its canvas faster than the picture's own pages can be grown.
    if (raw == RawCapture::GivenUp && !ShadowWritesFirst(*this)) raw_.reset();
    ReserveShadowCanvas(*processed_);
    bodyHeight_ = processed_->height;

    RunEffectChain(*this, *processed_);
    bodyHeight_ = processed_->height;
    if (raw == RawCapture::GivenUp) raw_.reset();
}

// The shadow's canvas reserved before any effect writes: the picture then grows onto it where
// it lies, instead of having its pages moved (which costs as much as touching them anew). A
// picture still sharing the capture's bytes gets its own copy here, as the first effect to
// write would have given it; when the shadow is that first effect, its own copy onto the
// canvas is the cheaper one.
void CVistrelDoc::ReserveShadowCanvas(RgbImage& image) const {
    if (!ShadowDrawn(*this)) return;
    if (image.pixels.IsShared() && ShadowWritesFirst(*this)) return;
    if (const size_t canvas = ShadowCanvasBytes(image.width, image.height)) image.pixels.reserve(canvas);
}

void CVistrelDoc::SetRawImage(const RgbImage* image, std::optional<ScreenPoint> place) {
    if (image && !image->empty()) {
        history_.Clear();
        if (!TakeRawImage(*image, place)) return;
    }
    UpdateAllViews();
}

bool CVistrelDoc::ReplaceRawImage(const RgbImage& image) {
    history_.Clear();
    reopened_ = false;
    return TakeRawImage(image, std::nullopt);
}

void CVistrelDoc::ReplaceRawImage(RgbImage&& image) {
    history_.Clear();
    reopened_ = false;
    ReleaseProcessed();
    raw_ = std::move(image);
    capturePlace_.reset();
    ClearCaptureEdits();
}

void CVistrelDoc::ReopenCapture(RgbImage&& image, Markup marks) {
    ReplaceRawImage(std::move(image));
    marks_ = std::move(marks);
    reopened_ = true;
}

void CVistrelDoc::CropRawTo(const RgbImage& image) {
    if (image.empty()) return;
    RecordEditStep(kEditsEverything);
    if (TakeRawImage(image, std::nullopt)) UpdateAllViews();
}

// The picture becomes the raw capture with no stamps, caption or marks on it.
bool CVistrelDoc::TakeRawImage(const RgbImage& image, std::optional<ScreenPoint> place) {
    ReleaseProcessed();
    raw_.reset();
    capturePlace_.reset();
    try {
        raw_ = image;
    } catch (const std::bad_alloc&) {
        raw_.reset();
        ReportOutOfMemory();
        return false;
    }
    capturePlace_ = place;
    ClearCaptureEdits();
    return true;
}

void CVistrelDoc::SetMarks(Markup marks, SenderWindow sender) {
    RecordEditStep(kEditsMarks);
    marks_ = std::move(marks);
    if (!processed_) return;
    DrawMarks(marks_);
    SendToClipboard(sender);
    UpdateAllViews();
}

void CVistrelDoc::PreviewMarks(const Markup& marks) {
    if (!processed_) return;
    DrawMarks(marks);
    UpdateAllViews();
}

// The marks over the picture as it was before any marks: the bytes stay shared with the
// unmarked picture until the first mark writes.
void CVistrelDoc::DrawMarks(const Markup& marks) {
    if (!processed_) return;
    if (unmarked_) {
        processed_ = *unmarked_;
    } else if (marks.items.empty()) {
        return;
    } else {
        unmarked_ = *processed_;
    }
    try {
        DrawMarkup(*processed_, marks, ports_.markPainter);
    } catch (const std::bad_alloc&) {
        ReleaseProcessed();
        UpdateAllViews();
        ReportOutOfMemory();
    }
}

void CVistrelDoc::RecordEditStep(unsigned parts) {
    history_.Record(parts, CurrentState());
}

EditState CVistrelDoc::CurrentState() const {
    return {raw_, stamps_, CaptionOn, CaptionText, marks_};
}

bool CVistrelDoc::Undo(SenderWindow sender) {
    if (history_.CanUndo()) return ReturnTo(history_.Undo(CurrentState()), sender);
    Process(sender);
    return false;
}

bool CVistrelDoc::Redo(SenderWindow sender) {
    return history_.CanRedo() && ReturnTo(history_.Redo(CurrentState()), sender);
}

bool CVistrelDoc::ReturnTo(std::optional<EditStep> step, SenderWindow sender) {
    if (!step) return false;
    EditState& state = step->state;
    const bool samePicture = raw_ && state.raw && raw_->pixels.SharesBlockWith(state.raw->pixels) &&
                             state.stamps == stamps_ && state.captionOn == CaptionOn &&
                             state.captionText == CaptionText;
    if (step->parts & kEditsCapture) raw_ = std::move(state.raw);
    if (step->parts & kEditsStamps) stamps_ = std::move(state.stamps);
    if (step->parts & kEditsCaption) {
        CaptionOn = state.captionOn;
        CaptionText = std::move(state.captionText);
    }
    if (step->parts & kEditsMarks) marks_ = std::move(state.marks);
    const bool pictureChanges = (step->parts & ~unsigned(kEditsMarks)) && !samePicture;
    if (pictureChanges || !processed_) {
        Process(sender);
        return true;
    }
    DrawMarks(marks_);
    SendToClipboard(sender);
    UpdateAllViews();
    return true;
}

void CVistrelDoc::AddStamp(int32_t x, int32_t y, const std::string& path) {
    stamps_.push_back({x, y, path});
}

bool CVistrelDoc::RemoveLastStamp() {
    if (stamps_.empty()) return false;
    stamps_.pop_back();
    return true;
}

void CVistrelDoc::ClearAnnotations(bool keepCaption) {
    stamps_.clear();
    if (!keepCaption) CaptionOn = 0;
}

// A new picture: nothing the user put on the last one applies to it.
void CVistrelDoc::ClearCaptureEdits() {
    ClearAnnotations(false);
    marks_.items.clear();
}

void CVistrelDoc::ApplyAnnotations() {
    if (!ports_.painter) return;
    for (const StampPlacement& placement : stamps_) ports_.painter->DrawStamp(*this, placement);
    if (CaptionOn) ports_.painter->DrawCaption(*this);
}

// The clipboard follows the picture when the user asked for it, except for a capture opened again.
void CVistrelDoc::SendToClipboard(SenderWindow sender) {
    if (Clipboard && sender && !reopened_) CopyToClipboard(sender);
}

void CVistrelDoc::CopyToClipboard(SenderWindow owner) {
    if (processed_ && ports_.clipboard) ports_.clipboard->PutImage(*processed_, owner);
}

void CVistrelDoc::AddObserver(DocumentObserver* observer) {
    observers_.push_back(observer);
}

void CVistrelDoc::RemoveObserver(DocumentObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void CVistrelDoc::UpdateAllViews() {
    if (openBatches_ > 0) {
        updateWaiting_ = true;
        return;
    }
    TellViewsNow();
}

void CVistrelDoc::TellViewsNow() {
    updateWaiting_ = false;
    // A copy, so a view may leave the list while it is told.
    const std::vector<DocumentObserver*> observers = observers_;
    for (DocumentObserver* observer : observers) observer->OnDocumentUpdated();
}

void CVistrelDoc::ShowMessage(const std::string& text) {
    if (updateWaiting_) TellViewsNow();
    if (ports_.messages) ports_.messages->ShowMessage(text);
}

CVistrelDoc::UpdateBatch::UpdateBatch(CVistrelDoc& document) : document_(document) {
    ++document_.openBatches_;
}

CVistrelDoc::UpdateBatch::~UpdateBatch() {
    --document_.openBatches_;
    if (document_.updateWaiting_) document_.TellViewsNow();
}

void CVistrelDoc::ReleaseProcessed() {
    processed_.reset();
    unmarked_.reset();
    sizeWithoutImage_ = 0;
}

void CVistrelDoc::ReportOutOfMemory() {
    ShowMessage(Translated(kOutOfMemoryText));
}
