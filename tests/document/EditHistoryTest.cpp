/*
 * Exercises the document's undo and redo history, starting from a fixture that loads an 8 x 6
 * random capture and processes it once, so every test begins with a finished picture. SetMarks
 * records a step and draws redactions over the finished picture, while PreviewMarks draws them
 * without recording anything. Stamp and caption edits are recorded by calling RecordEditStep with
 * the kinds of state to keep before making the change. Snapshot gathers everything a step can
 * restore, so comparing snapshots after each undo or redo checks the whole document state at once.
 */
#include "document/CVistrelDoc.h"

#include "settings/MemoryProfileStore.h"
#include "support/RecordingPorts.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Counts its calls, so a test can tell a mark-only redraw from a run of the whole pipeline.
class CountingPainter : public AnnotationPainter {
public:
    // Each run of the whole pipeline redraws stamps, so a stamps count of zero after an undo shows
    // that only the marks were redrawn.
    void DrawStamp(CVistrelDoc&, const StampPlacement&) override { ++stamps; }
    void DrawCaption(CVistrelDoc&) override { ++captions; }
    int stamps = 0;
    int captions = 0;
};

// Only the address of gView is used: it gives a non-null sender window, which Process and SetMarks
// receive when a run should also copy to the clipboard.
int gView;
const SenderWindow kView = &gView;

// A redaction, drawn exactly by the core, so no mark painter is needed.
Markup Redaction(int32_t x, int32_t y, uint8_t red) {
    Markup markup;
    // Green and blue stay zero, matching what Redacted writes by hand.
    markup.items.push_back(RedactMark{{x, y, 2, 2}, {red, 0, 0}});
    return markup;
}

// The picture with the 2 x 2 redaction of Redaction drawn by hand.
RgbImage Redacted(RgbImage picture, int32_t x, int32_t y, uint8_t red) {
    // There is no bounds check, so x + 2 must not exceed the width and y + 2 must not exceed the
    // height. Pixels are 3 bytes each, stored row by row; for width 8 and (1, 1) the first byte is
    // (1 * 8 + 1) * 3 = 27.
    for (int32_t row = y; row < y + 2; ++row)
        for (int32_t column = x; column < x + 2; ++column) {
            const size_t at = (size_t(row) * size_t(picture.width) + size_t(column)) * 3;
            picture.pixels[at] = red;
            picture.pixels[at + 1] = 0;
            picture.pixels[at + 2] = 0;
        }
    return picture;
}

// What a step of the history restores.
struct Snapshot {
    // The raw pixels are compared together with rawWidth rather than as an image, so a crop to a
    // different shape still shows up as a change.
    std::vector<uint8_t> raw;
    int32_t rawWidth = 0;
    std::vector<StampPlacement> stamps;
    int32_t captionOn = 0;
    std::string captionText;
    Markup marks;
    std::vector<uint8_t> processed;

    bool operator==(const Snapshot& other) const {
        return raw == other.raw && rawWidth == other.rawWidth && stamps == other.stamps &&
               captionOn == other.captionOn && captionText == other.captionText && marks == other.marks &&
               processed == other.processed;
    }
};

class EditHistoryTest : public testing::Test {
protected:
    EditHistoryTest() : document(store, "/tmp", {&messages, &clipboard, &painter, nullptr}) {
        const RgbImage capture = RandomImage(8, 6, 31);
        document.SetRawImage(&capture);
        document.Process(kView);
    }

    // A missing image becomes an empty vector, so two states that both lack a picture compare
    // equal.
    Snapshot Now() const {
        const RgbImage* raw = document.RawImage();
        const RgbImage* processed = document.ProcessedImage();
        return {raw ? std::vector<uint8_t>(raw->pixels.begin(), raw->pixels.end()) : std::vector<uint8_t>{},
                document.RawWidth(),
                document.Stamps(),
                document.CaptionOn,
                document.CaptionText,
                document.Marks(),
                processed ? std::vector<uint8_t>(processed->pixels.begin(), processed->pixels.end())
                          : std::vector<uint8_t>{}};
    }

    const RgbImage& Processed() const { return Present(document.ProcessedImage()); }

    MemoryProfileStore store;
    RecordingMessages messages;
    RecordingClipboard clipboard;
    CountingPainter painter;
    CVistrelDoc document;
};

TEST_F(EditHistoryTest, MarksLieOverTheFinishedPictureAndStayThroughOptionChanges) {
    const RgbImage unmarked = Processed();
    document.SetMarks(Redaction(1, 1, 200), kView);
    EXPECT_EQ(FirstDifference(Processed(), Redacted(unmarked, 1, 1, 200)), "");
    // The marked picture goes to the clipboard, so nothing redacted can be pasted elsewhere.
    ASSERT_FALSE(clipboard.images.empty());
    EXPECT_EQ(FirstDifference(clipboard.images.back(), Processed()), "");

    // A shadow grows the picture; the mark stays at its pixels of the finished picture.
    document.Shadow = 1;
    document.Process(kView);
    const RgbImage marked = Processed();
    // An empty preview shows the enlarged picture without its mark, which lets the test check that
    // the mark stayed at (1, 1) and did not shift with the shadow.
    document.PreviewMarks({});
    EXPECT_GT(Processed().width, unmarked.width);
    EXPECT_EQ(FirstDifference(marked, Redacted(Processed(), 1, 1, 200)), "");

    // Without marks the picture is the unmarked one, byte for byte.
    document.Shadow = 0;
    document.Process(kView);
    // Clearing the marks is itself a recorded step, made after the shadow is removed so the
    // comparison covers both.
    document.SetMarks({}, kView);
    EXPECT_EQ(FirstDifference(Processed(), unmarked), "");
}

TEST_F(EditHistoryTest, APreviewShowsMarksWithoutRecordingAStep) {
    const RgbImage unmarked = Processed();
    document.PreviewMarks(Redaction(2, 2, 99));
    EXPECT_EQ(FirstDifference(Processed(), Redacted(unmarked, 2, 2, 99)), "");
    EXPECT_FALSE(document.CanUndo());
    EXPECT_TRUE(document.Marks().items.empty());
    // Previewing the stored, still empty marks is how a preview is taken back.
    document.PreviewMarks(document.Marks());
    EXPECT_EQ(FirstDifference(Processed(), unmarked), "");
}

// Every kind of step, one after the other; undo walks back through each state and redo forward.
TEST_F(EditHistoryTest, EveryKindOfStepIsUndoneAndRedoneInOrder) {
    // Steps that set marks alternate with stamp, caption and crop edits, so undo has to cross both
    // kinds of step in each direction.
    const std::vector<std::function<void()>> steps = {
        [&] { document.SetMarks(Redaction(0, 0, 10), kView); },
        [&] {
            document.RecordEditStep(kEditsStamps);
            document.AddStamp(3, 3, "ring.bmp");
            document.Process(kView);
        },
        [&] { document.SetMarks(Redaction(4, 2, 20), kView); },
        [&] {
            document.RecordEditStep(kEditsStamps | kEditsCaption);
            document.ClearAnnotations(false);
            document.Process(kView);
        },
        [&] { document.SetMarks(Redaction(1, 0, 30), kView); },
        [&] {
            RgbImage part = RandomImage(3, 2, 32);
            document.CropRawTo(part);
            document.Process(kView);
        },
    };
    // The caption dialog is no step of its own; the clear switches the caption off as a step.
    document.CaptionText = "说明";
    document.CaptionOn = 1;
    document.Process(kView);
    std::vector<Snapshot> states = {Now()};
    for (const auto& step : steps) {
        step();
        states.push_back(Now());
        // A step that left the snapshot unchanged would let a skipped undo pass unnoticed.
        ASSERT_FALSE(states.back() == states[states.size() - 2]) << "step " << states.size() - 1 << " changed nothing";
    }
    // With seven states, i runs from 5 down to 0, so there are six undos, one for each step.
    for (size_t i = states.size() - 1; i-- > 0;) {
        EXPECT_TRUE(document.Undo(kView));
        EXPECT_TRUE(Now() == states[i]) << "after undoing step " << i + 1;
    }
    EXPECT_FALSE(document.CanUndo());
    for (size_t i = 1; i < states.size(); ++i) {
        EXPECT_TRUE(document.Redo(kView));
        EXPECT_TRUE(Now() == states[i]) << "after redoing step " << i;
    }
    EXPECT_FALSE(document.CanRedo());
}

TEST_F(EditHistoryTest, ANewStepDropsWhatWasUndone) {
    // Sets up a redo entry; the new SetMarks at 175 must discard it.
    document.SetMarks(Redaction(0, 0, 10), kView);
    document.Undo(kView);
    EXPECT_TRUE(document.CanRedo());
    document.SetMarks(Redaction(1, 1, 11), kView);
    EXPECT_FALSE(document.CanRedo());
    EXPECT_FALSE(document.Redo(kView));
}

TEST_F(EditHistoryTest, ACropIsUndoneToTheWholeCaptureWithItsMarks) {
    const RgbImage whole = Present(document.RawImage());
    document.SetMarks(Redaction(5, 3, 40), kView);
    const Snapshot beforeCrop = Now();
    // CropRawTo takes the cropped picture itself; a random 2 x 2 image is enough to give the width
    // checked below.
    document.CropRawTo(RandomImage(2, 2, 33));
    document.Process(kView);
    EXPECT_TRUE(document.Marks().items.empty());
    EXPECT_EQ(document.RawWidth(), 2);

    document.Undo(kView);
    EXPECT_EQ(FirstDifference(Present(document.RawImage()), whole), "");
    EXPECT_TRUE(Now() == beforeCrop);
}

TEST_F(EditHistoryTest, ANewCaptureEmptiesTheHistoryAndDropsTheMarks) {
    document.SetMarks(Redaction(0, 0, 10), kView);
    const RgbImage next = RandomImage(5, 5, 34);
    document.SetRawImage(&next);
    EXPECT_TRUE(document.Marks().items.empty());
    EXPECT_FALSE(document.CanUndo());
    // After SetRawImage there is no processed picture until Process runs, and the ReplaceRawImage
    // below must still empty the history and drop these marks.
    document.SetMarks(Redaction(0, 0, 10), kView);  // without a processed picture: kept, not drawn
    document.ReplaceRawImage(RandomImage(4, 4, 35));
    EXPECT_FALSE(document.CanUndo());
    EXPECT_TRUE(document.Marks().items.empty());
}

TEST_F(EditHistoryTest, UndoingAStampTakesThatStampAwayAndLeavesTheCaptionAsItIs) {
    // Only stamps are recorded, so the caption change made after this call is not part of the
    // step.
    document.RecordEditStep(kEditsStamps);
    document.AddStamp(1, 1, "ring.bmp");
    document.CaptionOn = 1;
    document.Process(kView);
    document.Undo(kView);
    EXPECT_TRUE(document.Stamps().empty());
    EXPECT_EQ(document.CaptionOn, 1);
    document.Redo(kView);
    EXPECT_EQ(document.Stamps().size(), 1u);
    EXPECT_EQ(document.CaptionOn, 1);
}

TEST_F(EditHistoryTest, UndoingMarksRedrawsThemWithoutRunningThePipeline) {
    document.RecordEditStep(kEditsStamps);
    document.AddStamp(1, 1, "ring.bmp");
    document.Process(kView);
    document.SetMarks(Redaction(0, 0, 10), kView);
    // The count is reset so that only draws made by the undo are counted.
    painter.stamps = 0;
    document.Undo(kView);
    EXPECT_EQ(painter.stamps, 0);
    document.Undo(kView);  // the stamp's step: the pipeline runs again without it
    EXPECT_TRUE(document.Stamps().empty());
}

TEST_F(EditHistoryTest, UndoWithNothingToUndoStillRunsTheChainAndChangesNothing) {
    document.AddStamp(1, 1, "ring.bmp");  // placed without a step, as before the history existed
    const Snapshot before = Now();
    painter.stamps = 0;
    clipboard.images.clear();
    // With an empty history, Undo returns false yet still processes once: the unrecorded stamp is
    // drawn a single time and one picture reaches the clipboard.
    EXPECT_FALSE(document.Undo(kView));
    EXPECT_EQ(painter.stamps, 1);
    EXPECT_EQ(clipboard.images.size(), 1u);
    EXPECT_TRUE(Now() == before);
}

}  // namespace
