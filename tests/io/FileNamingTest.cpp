#include "io/FileNaming.h"

#include <gtest/gtest.h>

TEST(NextFileName, CountsUpTheDigitsAtTheEndOfTheStem) {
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

TEST(AutoSaveNameFromChoice, AddsBmpOrLowerCasesAKnownExtension) {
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
