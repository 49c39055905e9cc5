#pragma once
// The one document of the program: the raw capture, the processed picture the user sees,
// the annotations placed on it and the whole option set, and the pipeline that rebuilds the
// processed picture from the raw capture.
//
// Lifecycle: the constructor loads the options from the settings store; the owner calls
// Save at normal exit. The destructor writes nothing, so a document that is only used for a
// while (the command-line tool, tests) never touches the user's settings, and the store need
// not outlive the document.

#include "document/DocumentPorts.h"
#include "document/EditHistory.h"
#include "markup/MarkupItems.h"
#include "picture/CaptureGeometry.h"
#include "picture/RgbImage.h"
#include "settings/DocumentOptions.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The options are the document's own members (Border, Shadow, DGamma, ...), inherited so that
// a dialog's copy of them can be taken and given back whole.
class CVistrelDoc : public DocumentOptions {
public:
    // picturesFolder: where an auto-save name without a folder of its own goes.
    CVistrelDoc(const ProfileStore& store, std::string picturesFolder, const DocumentPorts& ports = {});
    CVistrelDoc(const CVistrelDoc&) = delete;
    CVistrelDoc& operator=(const CVistrelDoc&) = delete;

    // Writes every option back to the store.
    void Save(ProfileStore& store) const;

    // Rebuilds the processed picture from the raw capture through every switched-on effect,
    // redraws the annotations, copies the result to the clipboard when Clipboard is on and a
    // sender is given, and tells the views. Nothing at all without a raw capture. Out of
    // memory shows kOutOfMemoryText, releases the processed picture and ends the run there.
    void Process(SenderWindow sender);
    // Process for a run that uses the result once and ends (the command-line tool): the raw
    // capture is given up to the pipeline instead of kept beside the processed picture, so the
    // effects need one picture's memory, not two. No clipboard; no raw capture afterwards.
    void ProcessOnce();

    // A new capture (null or a picture without pixels: nothing to replace). Drops the stamps,
    // the marks and the edit history and switches the caption off, then tells the views; does
    // not run Process. `place` is where its top-left pixel was on the desktop, when known.
    void SetRawImage(const RgbImage* image, std::optional<ScreenPoint> place = std::nullopt);
    // The replacing part of SetRawImage, for paste and import, which run Process themselves:
    // both pictures released, the copy made, the annotations cleared. False after out of memory
    // (message shown, no raw capture left).
    bool ReplaceRawImage(const RgbImage& image);
    // The same for a picture the caller hands over: it becomes the raw capture without a copy.
    void ReplaceRawImage(RgbImage&& image);
    // A capture kept earlier becomes the raw capture again, with its marks, for editing again: the
    // edit history starts empty as for a new capture, but the result never goes to the clipboard
    // by itself (the capture's own copy there stays) until a new capture, paste or import. The
    // caller sets the options and runs Process.
    void ReopenCapture(RgbImage&& image, Markup marks);
    // The raw capture is one kept earlier, opened again.
    bool Reopened() const { return reopened_; }

    void AddStamp(int32_t x, int32_t y, const std::string& path);
    bool RemoveLastStamp();  // false when there was none
    // Removes every stamp; unless keepCaption, also switches the caption off (its text stays).
    void ClearAnnotations(bool keepCaption);
    // Every stamp in list order, then the caption when it is on, through the painter.
    void ApplyAnnotations();

    // The marks drawn over the finished picture (after effects, stamps and caption). They stay
    // where they are when an option changes; a new capture or a crop drops them.
    const Markup& Marks() const { return marks_; }
    // The marks replaced as one step of the edit history and drawn at once; with Clipboard on and
    // a sender, the marked picture goes to the clipboard.
    void SetMarks(Markup marks, SenderWindow sender);
    // These marks drawn instead of the document's own, recording nothing: a mark being drawn or
    // dragged. The document's own come back with the next SetMarks, Process or PreviewMarks(Marks()).
    void PreviewMarks(const Markup& marks);

    // One history for crop, stamps, clearing and the marks. A new capture, paste or import
    // empties it; a crop is a step of it, so the capture before the crop is never lost.
    // RecordEditStep keeps the state as it is now, before a change of `parts` (EditedParts) the
    // caller is about to make.
    void RecordEditStep(unsigned parts);
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    // The parts the last step changed back as they were, or forward again, and the picture rebuilt
    // (the whole pipeline only when the capture, the stamps or the caption differ). With nothing
    // to undo, Undo still runs Process and changes nothing else. False when there was no step.
    bool Undo(SenderWindow sender);
    bool Redo(SenderWindow sender);
    // Part of the raw capture becomes the raw capture as one step of the history: stamps, caption
    // and marks are dropped as with a new capture. A picture without pixels changes nothing.
    void CropRawTo(const RgbImage& image);

    // The processed picture to the clipboard, owned by owner; nothing without a processed picture.
    void CopyToClipboard(SenderWindow owner);

    void AddObserver(DocumentObserver* observer);
    void RemoveObserver(DocumentObserver* observer);
    // Tells the views now, or once at the end of the batch that is open.
    void UpdateAllViews();
    // A message in front of the views, which show the document as it is before it appears.
    void ShowMessage(const std::string& text);

    // While one lives, the views' updates wait and come as one at its end (if any was asked
    // for): each step of a capture changes the document, the views show the result.
    class UpdateBatch {
    public:
        explicit UpdateBatch(CVistrelDoc& document);
        ~UpdateBatch();
        UpdateBatch(const UpdateBatch&) = delete;
        UpdateBatch& operator=(const UpdateBatch&) = delete;

    private:
        CVistrelDoc& document_;
    };

    bool HasImage() const { return processed_.has_value(); }
    // 100 x 100 before the first capture, 0 x 0 once the picture was released.
    int32_t ProcessedWidth() const { return processed_ ? processed_->width : sizeWithoutImage_; }
    int32_t ProcessedHeight() const { return processed_ ? processed_->height : sizeWithoutImage_; }
    const RgbImage* ProcessedImage() const { return processed_ ? &*processed_ : nullptr; }
    // For drawing stamps and the caption strip onto the picture in place.
    RgbImage* ProcessedImage() { return processed_ ? &*processed_ : nullptr; }
    // Rows of the processed picture above the caption strip (the shadow margin included).
    int32_t BodyHeight() const { return bodyHeight_; }

    bool HasRawImage() const { return raw_.has_value(); }
    // Where the raw capture's top-left pixel was on the desktop (device pixels), as SetRawImage
    // was told; none for a pasted or opened picture and after a crop.
    std::optional<ScreenPoint> CapturePlace() const { return capturePlace_; }
    const RgbImage* RawImage() const { return raw_ ? &*raw_ : nullptr; }
    int32_t RawWidth() const { return raw_ ? raw_->width : 0; }
    int32_t RawHeight() const { return raw_ ? raw_->height : 0; }

    const std::vector<StampPlacement>& Stamps() const { return stamps_; }
    // The platform pieces the document reports through; the file operations use them too.
    const DocumentPorts& Ports() const { return ports_; }
    const std::string& PicturesFolder() const { return picturesFolder_; }
    // The file the configured name stands for: Filename when absolute, else in the pictures folder.
    std::string AutoSavePath() const;

    ScreenRect LastCapture;   // kept for repeating the last capture; empty until the first one
    std::string CaptionText;  // never persisted; offered again by the next caption dialog
    int32_t CaptionOn = 0;
    // The files auto-save wrote in this run: the only existing files it may write over.
    std::set<std::string> AutoSavedFiles;

private:
    enum class RawCapture { Kept, GivenUp };
    void Run(SenderWindow sender, RawCapture raw);
    void RunEffects(RawCapture raw);
    void ReserveShadowCanvas(RgbImage& image) const;
    void ReleaseProcessed();
    void ReportOutOfMemory();
    void SendToClipboard(SenderWindow sender);
    void TellViewsNow();
    void DrawMarks(const Markup& marks);
    EditState CurrentState() const;
    bool ReturnTo(std::optional<EditStep> step, SenderWindow sender);
    bool TakeRawImage(const RgbImage& image, std::optional<ScreenPoint> place);
    void ClearCaptureEdits();

    DocumentPorts ports_;
    std::vector<DocumentObserver*> observers_;
    int openBatches_ = 0;
    bool updateWaiting_ = false;
    std::vector<StampPlacement> stamps_;
    std::optional<RgbImage> processed_;
    // The processed picture before its marks, kept (sharing its bytes) while there are marks, so
    // that a change of the marks redraws them without running the pipeline again.
    std::optional<RgbImage> unmarked_;
    Markup marks_;
    EditHistory history_;
    int32_t sizeWithoutImage_ = 100;
    std::optional<RgbImage> raw_;
    std::optional<ScreenPoint> capturePlace_;
    int32_t bodyHeight_ = 0;
    std::string picturesFolder_;
    bool reopened_ = false;
};
