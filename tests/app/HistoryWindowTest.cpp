// The history window on Qt's offscreen platform: the entries newest first, a damaged one left out
// with the line under the list naming it, the selected entry opened into the document or given as
// its finished picture.

#include "ViewTestDocument.h"
#include "app/HistoryWindow.h"
#include "history/CaptureHistory.h"
#include "history/OptionsText.h"
#include "markup/MarkupFile.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

void AddEntry(const CaptureHistory& history, const std::string& id, int64_t time, const RgbImage& picture,
              const DocumentOptions& options) {
    ASSERT_EQ(
        history.Add({id, time, picture.width, picture.height, {}}, picture, OptionsText(options), MarkupText(Markup{})),
        "");
}

}  // namespace

TEST(HistoryWindowTest, ListsTheEntriesNewestFirstLeavesOutADamagedOneAndOpensTheSelected) {
    TempDir dir;
    ViewTestDocument doc(dir.path());
    const CaptureHistory history(dir.file("history"));
    DocumentOptions bordered = doc.document;
    bordered.Border = 1;
    const RgbImage red = FilledPicture(30, 20, 255, 0, 0), blue = FilledPicture(30, 20, 0, 0, 255);
    AddEntry(history, "100", 100, red, bordered);
    AddEntry(history, "200", 200, blue, doc.document);
    AddEntry(history, "300", 300, blue, doc.document);
    std::filesystem::remove(std::filesystem::path(history.Folder()) / "300" / "picture.png");

    HistoryWindow window(doc.document, history.Folder(), nullptr);
    window.Refresh();
    auto* list = window.findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(window.Note().contains("300")) << window.Note().toStdString();
    EXPECT_EQ(list->currentRow(), 0);

    // The older one: its picture with its own options, without touching the document.
    list->setCurrentRow(1);
    const std::optional<RgbImage> finished = window.SelectedPicture();
    ASSERT_TRUE(finished);
    EXPECT_EQ((std::vector<uint8_t>{finished->pixels[0], finished->pixels[1], finished->pixels[2]}),
              (std::vector<uint8_t>{0, 0, 0}))
        << "the entry's border drawn";
    EXPECT_FALSE(doc.document.HasRawImage());

    emit list->itemActivated(list->currentItem());
    ASSERT_TRUE(doc.document.HasRawImage());
    EXPECT_TRUE(doc.document.Reopened());
    EXPECT_EQ(doc.document.Border, 1);
    ASSERT_NE(doc.document.ProcessedImage(), nullptr);
    EXPECT_EQ(doc.document.ProcessedImage()->pixels, finished->pixels);
    EXPECT_TRUE(doc.messages.texts.empty());

    // Gone since it was listed: the list follows the folder and the line says why.
    std::filesystem::remove_all(std::filesystem::path(history.Folder()) / "200");
    list->setCurrentRow(0);
    EXPECT_FALSE(window.SelectedPicture());
    EXPECT_TRUE(window.Note().contains("200")) << window.Note().toStdString();
    EXPECT_EQ(list->count(), 1);
}
