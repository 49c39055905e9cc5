// The recent-file list as it is stored: newest first, four places, each path once.
#include "settings/MemoryProfileStore.h"
#include "settings/RecentFileList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Files = std::vector<std::string>;

// Each case notes paths in order into a fresh store and reads back the stored list. Five notes
// keep the last four, newest first; an empty path is never stored.
TEST(RecentFileList, KeepsTheFourNewestOnceEachNewestFirst) {
    const struct {
        const char* what;
        Files noted;
        Files expected;
    } cases[] = {
        {"nothing yet", {}, {}},
        {"one", {"/a.png"}, {"/a.png"}},
        {"newest first", {"/a.png", "/b.png"}, {"/b.png", "/a.png"}},
        {"noted again moves to the top", {"/a.png", "/b.png", "/a.png"}, {"/a.png", "/b.png"}},
        {"the oldest falls off", {"/1", "/2", "/3", "/4", "/5"}, {"/5", "/4", "/3", "/2"}},
        {"an empty path is no file", {"/a.png", ""}, {"/a.png"}},
    };
    for (const auto& c : cases) {
        MemoryProfileStore store;
        for (const std::string& path : c.noted) NoteRecentFile(store, path);
        EXPECT_EQ(ReadRecentFiles(store), c.expected) << c.what;
    }
}

TEST(RecentFileList, IsStoredAsFile1ToFile4AndForgettingMovesTheRestUp) {
    MemoryProfileStore store;
    for (const char* path : {"/1", "/2", "/3"}) NoteRecentFile(store, path);
    // File1 holds the newest path, so after /1, /2, /3 it is /3 and File3 is /1.
    EXPECT_EQ(store.GetString("Recent File List", "File1", ""), "/3");
    EXPECT_EQ(store.GetString("Recent File List", "File3", ""), "/1");

    // Forgetting /2 shifts /1 from File3 to File2 and writes an empty string to File3.
    ForgetRecentFile(store, "/2");
    EXPECT_EQ(ReadRecentFiles(store), (Files{"/3", "/1"}));
    EXPECT_EQ(store.GetString("Recent File List", "File2", ""), "/1");
    EXPECT_EQ(store.GetString("Recent File List", "File3", "unset"), "") << "the freed place is emptied";
    // Forgetting a path that is not listed changes nothing.
    ForgetRecentFile(store, "/not/listed");
    EXPECT_EQ(ReadRecentFiles(store), (Files{"/3", "/1"}));

    // A hand-edited file with a gap still reads in order.
    store.WriteString("Recent File List", "File1", "");
    store.WriteString("Recent File List", "File4", "/4");
    // Reading skips empty places and keeps key order, so with File1 emptied and File2 /1, File4 /4
    // the list is /1 then /4.
    EXPECT_EQ(ReadRecentFiles(store), (Files{"/1", "/4"}));
}

}  // namespace
