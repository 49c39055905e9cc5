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
#include "picture/CaptureGeometry.h"
#include "picture/RgbImage.h"
#include "settings/DocumentOptions.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

// A stamp as placed: its centre in processed-picture pixels and the path of its .bmp entry.
struct StampPlacement {
    int32_t x = 0;
    int32_t y = 0;
    std::string path;
};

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

    // A new capture (null or a picture without pixels: nothing to replace). Drops the stamps
    // and switches the caption off, then tells the views; does not run Process.
    void SetRawImage(const RgbImage* image);
    // The replacing part of SetRawImage, for paste and import, which run Process themselves:
    // both pictures released, the copy made, the annotations cleared. False after out of memory
    // (message shown, no raw capture left).
    bool ReplaceRawImage(const RgbImage& image);
    // The same for a picture the caller hands over: it becomes the raw capture without a copy.
    void ReplaceRawImage(RgbImage&& image);

    void AddStamp(int32_t x, int32_t y, const std::string& path);
    bool RemoveLastStamp();  // false when there was none
    // Removes every stamp; unless keepCaption, also switches the caption off (its text stays).
    void ClearAnnotations(bool keepCaption);
    // Every stamp in list order, then the caption when it is on, through the painter.
    void ApplyAnnotations();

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
    void TellViewsNow();

    DocumentPorts ports_;
    std::vector<DocumentObserver*> observers_;
    int openBatches_ = 0;
    bool updateWaiting_ = false;
    std::vector<StampPlacement> stamps_;
    std::optional<RgbImage> processed_;
    int32_t sizeWithoutImage_ = 100;
    std::optional<RgbImage> raw_;
    int32_t bodyHeight_ = 0;
    std::string picturesFolder_;
};
