/*
 * Tests the stamp folder helpers on temporary folders. They cover listing the .bmp entries, the
 * Accents folder's place, the mask and picture names derived from an entry, the display name, and
 * the one-time copy of the shipped stamps.
 */
#include "annotate/StampFiles.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(StampFiles, ListsBmpEntriesOnlySortedWithoutRegardToCase) {
    TempDir folder;
    // Only a ".bmp" extension counts, in any case; a bare "bmp", the .bmm and .bmc companions and
    // other files are left out.
    for (const char* name : {"ring.bmp", "Arrow.BMP", "cross.bmp", "ring.bmm", "ring.bmc", "notes.txt", "bmp"})
        WriteBytes(folder.file(name), {1});
    // A directory named like a stamp must not be listed either.
    mkdir(folder.file("folder.bmp").c_str(), 0700);
    EXPECT_EQ(ListStampEntries(folder.path()),
              (std::vector<std::string>{folder.file("Arrow.BMP"), folder.file("cross.bmp"), folder.file("ring.bmp")}));
}

TEST(StampFiles, AMissingFolderListsNothing) {
    TempDir folder;
    EXPECT_TRUE(ListStampEntries(folder.file("Accents")).empty());
}

TEST(StampFiles, TheFolderLiesInTheProgramFolder) {
    EXPECT_EQ(StampFolder("/opt/grabora"), "/opt/grabora/Accents");
    EXPECT_EQ(StampFolder("/"), "/Accents");
}

TEST(StampFiles, MaskAndPictureNamesComeFromTheEntry) {
    TempDir folder;
    const std::string entry = folder.file("hand.bmp");
    StampFileNames names = StampFilesFor(entry);
    EXPECT_EQ(names.mask, folder.file("hand.bmm"));
    EXPECT_EQ(names.picture, entry);
    EXPECT_EQ(names.fallback, entry);
    WriteBytes(folder.file("hand.bmc"), {1});
    // A .bmc beside the entry becomes the picture, while the fallback stays the entry itself.
    EXPECT_EQ(StampFilesFor(entry).picture, folder.file("hand.bmc"));
    // An empty entry yields a bare "bmm", with no folder and no dot.
    EXPECT_EQ(StampFilesFor("").mask, "bmm");
}

TEST(StampFiles, DisplayNameIsBetweenTheLastSeparatorAndTheLastDot) {
    EXPECT_EQ(StampDisplayName("/a/b.c/step.1.bmp"), "step.1");
    EXPECT_EQ(StampDisplayName("/a/b.c/ring"), "ring");
    EXPECT_EQ(StampDisplayName("ring.bmp"), "ring");
}

}  // namespace

namespace {

TEST(StampFiles, ShippedStampsAreCopiedOnlyWhenTheProgramHasNoStampFolder) {
    TempDir shipped, program;
    WriteBytes(shipped.file("ring.bmp"), {1});
    CopyShippedStamps(program.path(), shipped.path());
    EXPECT_EQ(ListStampEntries(StampFolder(program.path())),
              std::vector<std::string>{program.file("Accents/ring.bmp")});

    WriteBytes(shipped.file("cross.bmp"), {1});
    CopyShippedStamps(program.path(), shipped.path());  // the user's own folder is left alone
    EXPECT_EQ(ListStampEntries(StampFolder(program.path())).size(), 1u);
}

}  // namespace
