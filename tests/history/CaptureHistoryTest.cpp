// The capture history: what a capture leaves in the folder reads back equal, later edits reach
// its entry, the limits prune the oldest, a limit of 0 writes nothing, and damaged entries and
// writes cut short never show as entries.

#include "document/CVistrelDoc.h"
#include "document/PictureWriteQueue.h"
#include "history/CaptureHistory.h"
#include "history/EntryReopening.h"
#include "history/HistoryRecorder.h"
#include "history/OptionsText.h"
#include "markup/MarkupFile.h"
#include "settings/MemoryProfileStore.h"
#include "support/RecordingPorts.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Fills every byte with seed + 7 × index, wrapping at 256, so seed 1 gives 1, 8, 15, … . Pictures
// from different seeds differ, which lets `SamePicture` tell a reopened picture from a later
// capture.
RgbImage Picture(int32_t width, int32_t height, uint8_t seed) {
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(seed + i * 7);
    return ImageFromPixels(width, height, std::move(rgb));
}

// Equal only when both sides and every pixel byte match.
bool SamePicture(const RgbImage& a, const RgbImage& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// A single black redact mark. Tests both set it and compare it through `MarkupText`, so its exact
// rectangle only has to be the same on both sides.
Markup SomeMarks() {
    Markup marks;
    marks.items.push_back(RedactMark{{2, 3, 10, 5}, MarkColour{0, 0, 0}});
    return marks;
}

// A document whose captures the recorder keeps, with the queue's outcomes run when the test asks.
struct Recorded {
    // The recorder is built first, in the initialiser list, from the folder and the queue. Members
    // are built in declaration order, so the queue already exists by then. `Clipboard` is set to 1
    // so that an ordinary capture goes to the clipboard, which is what lets the reopening test see
    // that a reopened entry does not.
    explicit Recorded(const std::string& folder) : recorder(folder, queue) {
        DocumentPorts ports;
        ports.messages = &messages;
        ports.clipboard = &clipboard;
        ports.writeQueue = &queue;
        ports.history = &recorder;
        document = std::make_unique<CVistrelDoc>(MemoryProfileStore(), "/pictures", ports);
        document->Clipboard = 1;
        recorder.Attach(*document);
    }
    // The picture is copied into the document and processed before the recorder hears of the
    // capture. `saved` is the path the capture was saved under, or nullopt when it was not saved.
    void Capture(const RgbImage& picture, std::optional<std::string> saved = std::nullopt) {
        document->ReplaceRawImage(RgbImage(picture));
        document->Process(nullptr);
        recorder.CaptureTaken(*document, PendingSave::Ended(std::move(saved)));
        Settle();
    }
    // Waits until every queued write has finished, so a `CaptureHistory` opened afterwards reads
    // finished files. `ASSERT_TRUE` inside a void helper only leaves `Settle`; the calling test
    // goes on but is marked failed.
    void Settle() { ASSERT_TRUE(queue.WaitForAll(std::chrono::seconds(60))); }

    // The declaration order is needed: `queue` takes `tasks` by reference, and the recorder's
    // initialiser uses `queue`.
    HeldTasks tasks;
    PictureWriteQueue queue{tasks};
    RecordingMessages messages;
    RecordingClipboard clipboard;
    std::unique_ptr<CVistrelDoc> document;
    HistoryRecorder recorder;  // after the document: it stops watching it first
};

// A 4 × 3 entry with the given id and time, its last field left empty.
HistoryEntry EntryAt(const std::string& id, int64_t time) {
    return {id, time, 4, 3, {}};
}

// Writes straight through `CaptureHistory`, with no recorder or queue. `Add` returns an empty
// string when it succeeds and a message otherwise. The seed-9 picture is sized from the entry.
void AddEntry(const CaptureHistory& history, const HistoryEntry& entry) {
    ASSERT_EQ(
        history.Add(entry, Picture(entry.width, entry.height, 9), OptionsText(DefaultOptions()), MarkupText(Markup{})),
        "");
}

// Ids in listing order, which the tests below expect newest first.
std::vector<std::string> ListedIds(const CaptureHistory& history) {
    std::vector<std::string> ids;
    for (const HistoryEntry& entry : history.List().entries) ids.push_back(entry.id);
    return ids;
}

}  // namespace

TEST(CaptureHistory, ACaptureItsLaterEditsAndItsReopeningRoundTrip) {
    TempDir dir;
    const std::string folder = dir.file("history");
    Recorded recorded(folder);
    const RgbImage picture = Picture(300, 200, 1);
    recorded.Capture(picture, "/pictures/snap1.bmp");

    // A separate `CaptureHistory` on the same folder, so everything checked here comes from the
    // files, not from the recorder's memory.
    const CaptureHistory history(folder);
    const HistoryListing listing = history.List();
    ASSERT_EQ(listing.entries.size(), 1u);
    EXPECT_TRUE(listing.problems.empty());
    const HistoryEntry& entry = listing.entries[0];
    EXPECT_EQ(entry.width, 300);
    EXPECT_EQ(entry.height, 200);
    EXPECT_EQ(entry.savedPath, "/pictures/snap1.bmp");

    HistoryOpenResult first = history.Open(entry.id);
    ASSERT_TRUE(first.opened) << first.message;
    EXPECT_TRUE(SamePicture(first.opened->raw, picture));
    EXPECT_EQ(OptionsText(first.opened->options), OptionsText(*recorded.document));
    EXPECT_TRUE(first.opened->marks.items.empty());

    // Marks and an option changed on the capture on show go to its entry.
    recorded.document->SetMarks(SomeMarks(), nullptr);
    // Changing an option only reaches the entry once `Process` runs and the queued write is
    // settled.
    recorded.document->Border = 1;
    recorded.document->Process(nullptr);
    recorded.Settle();
    HistoryOpenResult edited = history.Open(entry.id);
    ASSERT_TRUE(edited.opened) << edited.message;
    EXPECT_TRUE(SamePicture(edited.opened->raw, picture));
    EXPECT_EQ(edited.opened->options.Border, 1);
    EXPECT_EQ(MarkupText(edited.opened->marks), MarkupText(SomeMarks()));

    // Reopened into a document, with its picture options over the document's own and without
    // the clipboard, also when an option changes afterwards.
    recorded.document->Border = 0;
    // A second capture replaces the one on show. The picture the document shows after reopening
    // can then only come from the entry.
    recorded.Capture(Picture(10, 10, 2));
    const size_t clipboardBefore = recorded.clipboard.images.size();
    ReopenEntry(*recorded.document, std::move(*edited.opened));
    EXPECT_TRUE(recorded.document->Reopened());
    const RgbImage* reopened = recorded.document->RawImage();
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(SamePicture(*reopened, picture));
    EXPECT_EQ(recorded.document->Border, 1);
    EXPECT_EQ(MarkupText(recorded.document->Marks()), MarkupText(SomeMarks()));
    EXPECT_FALSE(recorded.document->CanUndo());
    // A non-null sender, standing for a view. The clipboard check below then covers edits that
    // come from a view and not only from `nullptr`.
    const SenderWindow view = &recorded;
    recorded.document->Shadow = 1;
    recorded.document->Process(view);
    recorded.document->SetMarks(Markup{}, view);
    EXPECT_EQ(recorded.clipboard.images.size(), clipboardBefore);
    recorded.Settle();
    HistoryOpenResult reedited = history.Open(entry.id);
    ASSERT_TRUE(reedited.opened) << reedited.message;
    EXPECT_EQ(reedited.opened->options.Shadow, 1);
    EXPECT_TRUE(reedited.opened->marks.items.empty());
    // The first capture and the 10 × 10 one. Reopening and editing the first entry adds no entry
    // of its own.
    EXPECT_EQ(history.List().entries.size(), 2u);

    // A new capture follows the clipboard switch again.
    recorded.Capture(Picture(5, 5, 3));
    EXPECT_FALSE(recorded.document->Reopened());
    recorded.document->Process(view);
    EXPECT_EQ(recorded.clipboard.images.size(), clipboardBefore + 1);
    EXPECT_TRUE(recorded.messages.shown.empty());
}

TEST(CaptureHistory, TheFinishedPictureIsTheOneReopeningShows) {
    TempDir dir;
    Recorded recorded(dir.file("history"));
    recorded.document->Border = 1;
    recorded.Capture(Picture(40, 30, 4));
    recorded.document->SetMarks(SomeMarks(), nullptr);
    recorded.Settle();
    // The processed image with the entry's Border 1 and marks. `Border` is then set to 0 on the
    // document, so a matching `FinishedPicture` shows that the entry's options win over the
    // document's.
    const RgbImage* processed = recorded.document->ProcessedImage();
    ASSERT_NE(processed, nullptr);
    const RgbImage shown = *processed;
    recorded.document->Border = 0;
    const CaptureHistory history(dir.file("history"));
    HistoryOpenResult open = history.Open(history.List().entries.at(0).id);
    ASSERT_TRUE(open.opened);
    const std::optional<RgbImage> finished = FinishedPicture(std::move(*open.opened), *recorded.document);
    ASSERT_TRUE(finished);
    EXPECT_TRUE(SamePicture(*finished, shown));
}

TEST(CaptureHistory, TheLimitsRemoveTheOldestAfterEachWrite) {
    constexpr int64_t kDay = 24 * 60 * 60;
    constexpr int64_t kNow = 1800000000;
    struct Case {
        HistoryLimits limits;
        std::vector<std::string> kept;
    };
    // Entries are made one day apart. With {10, 2}, "4" is one day and a second old and stays; "3"
    // is two days and a second old and is pruned. With {1, 2} the count alone leaves only "5".
    const Case cases[] = {
        {{10, 0}, {"5", "4", "3", "2", "1"}},
        {{3, 0}, {"5", "4", "3"}},
        {{1, 0}, {"5"}},
        {{10, 2}, {"5", "4"}},  // "3" is three days old
        {{1, 2}, {"5"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const CaptureHistory history(dir.file("history"));
        // One a day, the newest ("5") today.
        for (int i = 1; i <= 5; ++i) AddEntry(history, EntryAt(std::to_string(i), kNow - (5 - i) * kDay - 1));
        // `Prune` is given the time explicitly, so the cases don't depend on the clock.
        history.Prune(c.limits, kNow);
        EXPECT_EQ(ListedIds(history), c.kept) << c.limits.count << " entries, " << c.limits.days << " days";
    }
}

TEST(CaptureHistory, ACountOfZeroWritesNothingAndRemovesWhatWasKept) {
    TempDir dir;
    const std::string folder = dir.file("history");
    Recorded recorded(folder);
    // With a count of 0, the capture does not even create the folder.
    recorded.document->HistoryCount = 0;
    recorded.Capture(Picture(8, 8, 5), "/pictures/snap1.bmp");
    EXPECT_FALSE(fs::exists(folder));

    recorded.document->HistoryCount = 5;
    recorded.Capture(Picture(8, 8, 6));
    EXPECT_EQ(CaptureHistory(folder).List().entries.size(), 1u);
    recorded.document->HistoryCount = 0;
    recorded.Capture(Picture(8, 8, 7));
    // Dropping back to 0 removes the whole folder on the next capture, not only its entries.
    EXPECT_FALSE(fs::exists(folder));

    // Set to 0 while a kept capture is on show: it goes at once, and its edits write nothing.
    recorded.document->HistoryCount = 5;
    recorded.Capture(Picture(8, 8, 8));
    recorded.Capture(Picture(8, 8, 9));
    recorded.document->HistoryCount = 1;
    // `ApplyLimits` prunes at once, without waiting for a capture: two entries become one.
    recorded.recorder.ApplyLimits(*recorded.document);
    recorded.Settle();
    EXPECT_EQ(CaptureHistory(folder).List().entries.size(), 1u);
    recorded.document->HistoryCount = 0;
    recorded.recorder.ApplyLimits(*recorded.document);
    // The capture on show had its entry removed. This edit must not bring the folder back.
    recorded.document->SetMarks(SomeMarks(), nullptr);
    recorded.Settle();
    EXPECT_FALSE(fs::exists(folder));
}

TEST(CaptureHistory, ADamagedEntryIsPassedOverWithAMessageNamingIt) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& entry)> damage;
        // Damage that reading the files finds leaves the entry listed but not openable. Damage
        // that listing sees drops the entry from the list and reports one problem naming it.
        bool listed;  // damage that only reading the files finds
    };
    // Truncates, so each case replaces the file's whole content.
    const auto write = [](const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    };
    const Case cases[] = {
        {"no picture", [](const fs::path& e) { fs::remove(e / "picture.png"); }, false},
        {"no index", [](const fs::path& e) { fs::remove(e / "entry.txt"); }, false},
        {"a broken index", [&](const fs::path& e) { write(e / "entry.txt", "time=soon\n"); }, false},
        {"no marks", [](const fs::path& e) { fs::remove(e / "marks.json"); }, false},
        {"a broken picture", [&](const fs::path& e) { write(e / "picture.png", "\x89PNG\r\n"); }, true},
        {"broken marks", [&](const fs::path& e) { write(e / "marks.json", "{\"version\": 7}"); }, true},
        {"broken options", [&](const fs::path& e) { write(e / "options.txt", "Settings/Border=yes\n"); }, true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const CaptureHistory history(dir.file("history"));
        AddEntry(history, EntryAt("100", 100));
        AddEntry(history, EntryAt("200", 200));
        // Only the older entry "100" is damaged. The newer "200" must still list first and open.
        c.damage(fs::path(history.Folder()) / "100");
        const HistoryListing listing = history.List();
        const HistoryOpenResult open = history.Open("100");
        EXPECT_FALSE(open.opened) << c.what;
        EXPECT_NE(open.message.find("100"), std::string::npos) << c.what << ": " << open.message;
        if (c.listed) {
            EXPECT_EQ(ListedIds(history), (std::vector<std::string>{"200", "100"})) << c.what;
            continue;
        }
        EXPECT_EQ(ListedIds(history), std::vector<std::string>{"200"}) << c.what;
        ASSERT_EQ(listing.problems.size(), 1u) << c.what;
        EXPECT_NE(listing.problems[0].find("100"), std::string::npos) << c.what << ": " << listing.problems[0];
        EXPECT_TRUE(history.Open("200").opened) << c.what;
    }
}

TEST(CaptureHistory, AWriteCutShortNeverShowsAsAnEntry) {
    TempDir dir;
    const CaptureHistory history(dir.file("history"));
    AddEntry(history, EntryAt("100", 100));
    // Everything of an entry, still under its temporary name; and an index being replaced.
    fs::copy(fs::path(history.Folder()) / "100", fs::path(history.Folder()) / ".200.part");
    std::ofstream(fs::path(history.Folder()) / "100" / "entry.txt.new") << "time=";
    EXPECT_EQ(ListedIds(history), std::vector<std::string>{"100"});
    EXPECT_TRUE(history.List().problems.empty());
    EXPECT_FALSE(history.Open(".200.part").opened);
    // Pruning with room for 10 entries still deletes the leftover ".200.part" while keeping "100".
    history.Prune({10, 0}, 100);
    EXPECT_FALSE(fs::exists(fs::path(history.Folder()) / ".200.part"));
    EXPECT_EQ(ListedIds(history), std::vector<std::string>{"100"});
}

TEST(CaptureHistory, IdsNeverLeadOutOfTheFolder) {
    // Each rejected id is empty, names a parent or an absolute path, holds a separator, or starts
    // with a dot or minus; "a" is rejected too. The exact text checked below pins the format that
    // `EntryIdAt` builds from its number.
    for (const char* id : {"", "..", "../x", "/etc", "1/2", ".1.part", "-1", "a"}) EXPECT_FALSE(IsEntryId(id)) << id;
    EXPECT_TRUE(IsEntryId(EntryIdAt(1800000000123)));
    EXPECT_EQ(EntryIdAt(1800000000123), "20270115-080000-123");
}
