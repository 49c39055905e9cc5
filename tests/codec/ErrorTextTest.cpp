/*
 * Checks the user text ImgErrorText gives each error code, including the numbered fallback, and
 * that ImgGetLastError is kept separately per thread.
 */
#include "codec/ImgKit.h"

#include <gtest/gtest.h>

#include <thread>

TEST(ImgErrorText, GivesTheUserTextOfEveryCode) {
    // Codes 15, 19 and -3 have no text of their own and come back as the numbered fallback,
    // trailing space included.
    const std::pair<int, const char*> cases[] = {
        {0, "无错误"},
        {1, "错误: 内存溢出"},
        {2, "出错于打开文件"},
        {3, "出错于读取文件"},
        {4, "出错于写入文件"},
        {5, "Bad user param"},
        {6, "坏的 BMP文件"},
        {7, "我们不处理 RLE BMP 文件"},
        {8, "坏的 GIF 文件"},
        {9, "坏的 jpg 文件"},
        {10, "设备错误"},
        {11, "GetDIBits error"},
        {12, "无 GIF 支持..   "},
        {13, "资源未找到"},
        {14, "Operation cancelled by callback"},
        {16, "Internal PNG creation error - possibly bad params"},
        {17, "Internal DavAZI error"},
        {18, "字体创建错误"},
        {20, "坏的 TIF 文件"},
        {15, "错误 #15 "},
        {19, "错误 #19 "},
        {-3, "错误 #-3 "},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(ImgErrorText(code), text) << "code " << code;
}

TEST(ImgGetLastError, IsKeptPerThread) {
    ImgLoadBmp("/nonexistent/grabora/file.bmp");
    ASSERT_EQ(ImgGetLastError(), kImgOpenFailed);
    int otherThreadCode = -1;
    // A new thread has never failed a call, so it sees kImgOk, and joining it leaves this thread's
    // kImgOpenFailed in place.
    std::thread([&] { otherThreadCode = ImgGetLastError(); }).join();
    EXPECT_EQ(otherThreadCode, kImgOk);
    EXPECT_EQ(ImgGetLastError(), kImgOpenFailed);
}
