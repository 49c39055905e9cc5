/*
 * Checks the naming rules: the next name counts up the digits that end a stem, the first free name
 * repeats that step until a name is not taken, and an auto-save choice gets a lower-case known
 * extension or .bmp added.
 */
#include "io/FileNaming.h"

#include <gtest/gtest.h>

#include <set>

TEST(NextFileName, CountsUpTheDigitsAtTheEndOfTheStem) {
    // Only digits at the very end of the stem count, so those in a folder or mid-stem stay; a stem
    // without them gains 1, and the count runs past 64-bit range, so twenty nines become a 1
    // followed by twenty zeros.
    const std::pair<const char*, const char*> cases[] = {
        {"snap1.bmp", "snap2.bmp"},
        {"snap9.bmp", "snap10.bmp"},
        {"img007.jpg", "img8.jpg"},
        {"shot.png", "shot1.png"},
        {"a1b.gif", "a1b1.gif"},
        {"1.bmp", "2.bmp"},
        {"/home/u/shots2024/snap1.bmp", "/home/u/shots2024/snap2.bmp"},
        {"/home/u/2024/shot.png", "/home/u/2024/shot1.png"},
        {"SNAP1.BMP", "SNAP2.BMP"},
        {"n99999999999999999999.bmp", "n100000000000000000000.bmp"},
        {"n000.bmp", "n1.bmp"},
        {"ab", "ab1"},
        {"", "1"},
    };
    for (const auto& [name, next] : cases) EXPECT_EQ(NextFileName(name), next) << name;
}

TEST(FirstFreeName, CountsOnByTheSameRuleUntilANameIsFree) {
    // snap3 is absent from the set, so counting from snap1 stops there even though snap4 is taken
    // after it.
    const std::set<std::string> taken = {"/d/snap1.bmp", "/d/snap2.bmp",  "/d/snap4.bmp", "/d/shot.png",
                                         "/d/shot1.png", "/d/img007.jpg", "/d/img8.jpg"};
    const auto isTaken = [&](const std::string& name) { return taken.count(name) > 0; };
    const std::pair<const char*, const char*> cases[] = {
        {"/d/snap3.bmp", "/d/snap3.bmp"},  // free: the name itself
        {"/d/snap1.bmp", "/d/snap3.bmp"},  // the first gap, not past the next taken one
        {"/d/snap4.bmp", "/d/snap5.bmp"}, {"/d/shot.png", "/d/shot2.png"},  // a name without a number gets one
        {"/d/img007.jpg", "/d/img9.jpg"},  // leading zeros go as NextFileName drops them
    };
    for (const auto& [name, free] : cases) EXPECT_EQ(FirstFreeName(name, isTaken), free) << name;
}

TEST(AutoSaveNameFromChoice, AddsBmpOrLowerCasesAKnownExtension) {
    // Only bmp, png, jpg and gif are known, in any case; jpeg and txt keep their ending and gain
    // .bmp.
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/shot", "/tmp/shot.bmp"},
        {"/tmp/Shot.PNG", "/tmp/Shot.png"},
        {"/tmp/a.JpG", "/tmp/a.jpg"},
        {"/tmp/a.gif", "/tmp/a.gif"},
        {"/tmp/a.txt", "/tmp/a.txt.bmp"},
        {"/tmp/a.jpeg", "/tmp/a.jpeg.bmp"},
        {"x", "x.bmp"},
    };
    for (const auto& [chosen, stored] : cases) EXPECT_EQ(AutoSaveNameFromChoice(chosen), stored) << chosen;
}
