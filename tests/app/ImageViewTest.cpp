/*
 * These tests run the picture view and its helpers on Qt's offscreen platform. They cover where a
 * picture is placed on screen and on a printed page, what the viewport paints, drops in and drags
 * out, clipboard copy and paste, pinned pictures, which commands are enabled, and the recent files
 * list. The fixture puts a CVistrelView over a ViewTestDocument, kept in a temporary folder, into
 * a main window. Tests drive it with sent events and commands, then check grabbed pixels, the
 * document's images, the status bar and the messages the document recorded. Drag-out goes through
 * a substituted runner, so no real drag loop starts. The files it writes land under GRABORA_HOME.
 */
#include "ViewTestDocument.h"
#include "app/CVistrelView.h"
#include "app/PictureMimeData.h"
#include "app/PinWindow.h"
#include "app/RgbQImage.h"
#include "app/ViewGeometry.h"
#include "app/ViewPrinting.h"
#include "io/PictureWriter.h"
#include "platform/QtProfileStore.h"
#include "settings/RecentFileList.h"
#include "shell/CommandIds.h"
#include "shell/PictureCommands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

#include <cstring>
#include <filesystem>
#include <memory>

namespace {

// The alpha byte is masked off so grabbed pixels compare with qRgb values and the colour constants
// whatever alpha the grab carries.
QRgb Pixel(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

// A row holds three bytes per pixel, so pixel x starts at byte x*3 of row(y). The same mask as
// Pixel keeps the two comparable.
QRgb PictureColour(const RgbImage& picture, int x, int y) {
    const uint8_t* p = picture.row(y) + size_t(x) * 3;
    return qRgb(p[0], p[1], p[2]) & 0xFFFFFF;
}

class ImageViewTest : public testing::Test {
protected:
    // The frame owns the view as its central widget. view is a plain pointer, so a test may still
    // delete the view early.
    void SetUp() override {
        frame.resize(600, 500);
        view = new CVistrelView(doc.document, &frame);
        frame.setCentralWidget(view);
    }

    // The view's drawing area at exactly this size (the view has no frame; the mark tool bar
    // takes a strip above the drawing area).
    void ShowViewport(int width, int height) {
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        // The view's height is the wanted drawing height plus the viewport's top offset, for
        // example 200 plus a 30-pixel strip gives 230. That makes the drawing area itself exactly
        // width by height. Processing events lets the new size take effect before a grab.
        view->setFixedSize(width, height + view->viewport()->geometry().top());
        QCoreApplication::processEvents();
    }

    QImage Grab() { return view->viewport()->grab().toImage(); }

    // A drop as the platform delivers it: entering first, then the drop if that was accepted.
    // Whether the view took it.
    bool Drop(const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        // An enter the view refuses ends the drop here, as on a real platform.
        QDragEnterEvent enter(QPoint(5, 5), offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        if (!enter.isAccepted()) return false;
        // Both copy and move are offered. The view must pick copy so the dragged source file stays
        // where it is.
        EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
        QDropEvent drop(QPointF(5, 5), offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &drop);
        QCoreApplication::processEvents();
        return drop.isAccepted();
    }

    std::string WriteBmp(const std::string& name, int32_t width, int32_t height) {
        const std::string path = dir.file(name);
        // The fill colour gives every written file the same content; only the size tells the files
        // apart once opened.
        EXPECT_TRUE(WritePicture(path, FilledPicture(width, height, 10, 20, 30), ExportFormat::Bmp24, 80).written);
        return path;
    }

    // With a picture shown and drag-out on, this press starts a drag-out through whatever runner
    // the test installed.
    void PressLeft() { QTest::mousePress(view->viewport(), Qt::LeftButton, {}, QPoint(10, 10)); }

    // Declaration order matters: doc is built from dir's path, so dir comes first. Members are
    // destroyed in reverse, so the frame and its view go before the document they show.
    TempDir dir;
    ViewTestDocument doc{dir.path()};
    QMainWindow frame;
    CVistrelView* view = nullptr;
};

TEST(ViewGeometry, CentresAlongAxesWhereThePictureFitsAndStartsAtZeroElsewhere) {
    struct Case {
        QSize client, picture;
        QPoint expected;
    };
    // A picture smaller than the client along an axis is centred on that axis with integer
    // halving. For 300 by 200 and a 100 by 50 picture, (300-100)/2=100 and (200-50)/2=75. For 101
    // by 51, 199/2 gives 99 and 149/2 gives 74. Along an axis where the picture is larger or
    // equal, it starts at 0.
    const Case cases[] = {
        {{300, 200}, {100, 50}, {100, 75}}, {{300, 200}, {400, 50}, {0, 75}},  {{300, 200}, {50, 300}, {125, 0}},
        {{300, 200}, {300, 200}, {0, 0}},   {{300, 200}, {101, 51}, {99, 74}}, {{300, 200}, {900, 900}, {0, 0}},
    };
    for (const Case& c : cases) {
        const QRect placed = ScreenPlacement(c.client, c.picture);
        EXPECT_EQ(placed.topLeft(), c.expected) << c.picture.width() << "x" << c.picture.height();
        EXPECT_EQ(placed.size(), c.picture);
    }
}

TEST(ViewGeometry, PrintedPictureFillsThePageWidthAndKeepsItsProportionsOnTheDevice) {
    struct Case {
        int pageWidth, dpiX, dpiY;
        QSize picture, expected;
    };
    // The width becomes the page width, and the height is scaled by the same factor times
    // dpiY/dpiX. For example 300*4800/400 = 3600, or 1800 when dpiY is half of dpiX. The 1 by
    // 100000 case gives 480000000, which still fits an int. An empty picture gives a default
    // QSize.
    const Case cases[] = {
        {4800, 600, 600, {400, 300}, {4800, 3600}},
        {4800, 600, 300, {400, 300}, {4800, 1800}},  // pixels twice as tall as wide
        {100, 96, 96, {3, 1}, {100, 33}},            // 33.33 cut toward zero
        {4800, 600, 600, {1, 100000}, {4800, 480000000}},
        {4800, 600, 600, {0, 0}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintDestination(c.pageWidth, c.dpiX, c.dpiY, c.picture), c.expected) << c.pageWidth << " " << c.dpiY;
}

TEST_F(ImageViewTest, EmptyViewIsTheDarkerGreyAndScrollsOverTheDocumentsReportedSize) {
    ShowViewport(300, 200);
    const QImage shown = Grab();
    for (QPoint at : {QPoint(0, 0), QPoint(150, 100), QPoint(299, 199)})
        EXPECT_EQ(Pixel(shown, at.x(), at.y()), kEmptyViewColour);
    // With no picture, the scroll range is the size the document reports, 100 by 100, not zero.
    EXPECT_EQ(view->ScrollExtent(), QSize(100, 100));
}

TEST_F(ImageViewTest, SmallPictureIsDrawnCentredOnTheLighterGrey) {
    ShowViewport(300, 200);
    const RgbImage picture = RandomImage(100, 50, 7);
    doc.Show(picture);
    const QImage shown = Grab();
    EXPECT_EQ(view->ImagePlacement(), QRect(100, 75, 100, 50));
    EXPECT_EQ(view->ScrollExtent(), QSize(100, 50));
    // These points are just outside the top-left and bottom-right corners of the placed picture at
    // (100, 75).
    EXPECT_EQ(Pixel(shown, 99, 74), kPictureSurroundColour);
    EXPECT_EQ(Pixel(shown, 200, 125), kPictureSurroundColour);
    for (QPoint at : {QPoint(0, 0), QPoint(99, 49), QPoint(37, 21)})
        EXPECT_EQ(Pixel(shown, 100 + at.x(), 75 + at.y()), PictureColour(picture, at.x(), at.y()));
}

TEST_F(ImageViewTest, WidePictureStartsAtTheLeftEdgeCentredDownAndScrollsAcross) {
    ShowViewport(300, 200);
    const RgbImage picture = RandomImage(700, 40, 8);
    doc.Show(picture);
    const QImage shown = Grab();
    const int visibleHeight = view->viewport()->height();
    // The vertical centre uses the viewport height as measured, since the horizontal scroll bar
    // for the 700-wide picture can take room from the 200.
    EXPECT_EQ(view->ImagePlacement(), QRect(0, (visibleHeight - 40) / 2, 700, 40));
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 700 - 300);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
    const int top = view->ImagePlacement().top();
    EXPECT_EQ(Pixel(shown, 0, top), PictureColour(picture, 0, 0));

    // Scrolled by 250, viewport column 0 shows picture column 250 and column 299 shows column 549.
    view->horizontalScrollBar()->setValue(250);
    const QImage scrolled = Grab();
    EXPECT_EQ(Pixel(scrolled, 0, top + 5), PictureColour(picture, 250, 5));
    EXPECT_EQ(Pixel(scrolled, 299, top + 39), PictureColour(picture, 549, 39));
}

TEST_F(ImageViewTest, APictureTooLargeToHoldClearsTheViewAtOnce) {
    ShowViewport(300, 200);
    doc.Show(FilledPicture(100, 50, 200, 10, 10));
    QCoreApplication::processEvents();
    ASSERT_EQ(Pixel(Grab(), 150, 100), qRgb(200, 10, 10) & 0xFFFFFF);
    // These settings ask the document for a 100000 by 100000 result, which fails.
    doc.document.Resize = 1;
    doc.document.Type = 4;
    doc.document.Width = 100000;
    doc.document.Height = 100000;
    doc.document.Process(nullptr);
    ASSERT_EQ(doc.messages.texts.size(), 1u);
    // rfind with start 0 is a starts-with test. Exactly one message begins with the out-of-memory
    // line and names the asked size. The view drops to an empty extent and the empty colour at
    // once.
    EXPECT_EQ(doc.messages.texts[0].rfind("内存溢出。\n", 0), 0u);
    EXPECT_NE(doc.messages.texts[0].find("100000 × 100000"), std::string::npos);
    EXPECT_EQ(view->ScrollExtent(), QSize(0, 0));
    EXPECT_EQ(Pixel(Grab(), 150, 100), kEmptyViewColour);
}

TEST_F(ImageViewTest, TheStatusBarSaysWhenAResizeLeftNoPixels) {
    ShowViewport(300, 200);
    doc.Show(FilledPicture(100, 50, 200, 10, 10));
    doc.document.Resize = 1;
    doc.document.Type = 4;
    // A zero width gives a status-bar note rather than a message box. Processing again with a
    // usable width clears the note.
    doc.document.Width = 0;
    doc.document.Height = 40;
    doc.document.Process(nullptr);
    EXPECT_EQ(frame.statusBar()->currentMessage(), QString::fromUtf8("调整大小后的图像没有像素 (0 × 40)。"));
    EXPECT_TRUE(doc.messages.texts.empty());
    doc.document.Width = 30;
    doc.document.Process(nullptr);
    EXPECT_EQ(frame.statusBar()->currentMessage(), QString());
}

TEST(ViewPrinting, PictureIsPaintedAtThePageWidthFromTheTopLeftCorner) {
    TempDir dir;
    ViewTestDocument doc(dir.path());
    QImage page(480, 800, QImage::Format_RGB32);
    page.fill(Qt::white);
    // Before any picture, the white page is left as it was.
    PaintPrintedPicture(doc.document, page);  // no picture: nothing printed
    EXPECT_EQ(Pixel(page, 10, 10), 0xFFFFFFu);

    // On a 480-wide page, a 400 by 300 picture becomes 480 by 360, filling rows 0 to 359. So row
    // 355 is red and row 365 is still white.
    doc.Show(FilledPicture(400, 300, 200, 0, 0));
    PaintPrintedPicture(doc.document, page);
    EXPECT_EQ(Pixel(page, 0, 0), 0xC80000u);
    EXPECT_EQ(Pixel(page, 479, 355), 0xC80000u);
    EXPECT_EQ(Pixel(page, 240, 365), 0xFFFFFFu);  // 480 wide makes 360 high
}

TEST_F(ImageViewTest, DropOfSeveralFilesOpensTheFirstOnly) {
    const std::string first = WriteBmp("first.bmp", 12, 7);
    const std::string second = WriteBmp("second.bmp", 30, 30);
    const std::string third = WriteBmp("third.bmp", 40, 40);
    EXPECT_TRUE(
        Drop({QUrl::fromLocalFile(QString::fromStdString(first)), QUrl::fromLocalFile(QString::fromStdString(second)),
              QUrl::fromLocalFile(QString::fromStdString(third))}));
    // Only the 12 by 7 file was opened; the other two were ignored.
    EXPECT_EQ(doc.document.RawWidth(), 12);
    EXPECT_EQ(doc.document.RawHeight(), 7);
    EXPECT_EQ(view->ScrollExtent(), QSize(12, 7));
}

TEST_F(ImageViewTest, DropOfTheFileJustDraggedOutOpensNothing) {
    doc.Show(FilledPicture(20, 10, 1, 2, 3));
    // The runner reports a copy, so the drag counts as dropped and its file is kept on disk.
    view->DragOut().SetDragRunner([](QWidget*, const QList<QUrl>&) { return Qt::CopyAction; });
    PressLeft();
    const std::string dragged = view->DragOut().LastPath();
    ASSERT_TRUE(std::filesystem::exists(dragged));

    doc.Show(FilledPicture(5, 5, 9, 9, 9));
    // The drop is refused at enter because its path is the file the view itself just dragged out.
    // The 5-wide picture stays.
    EXPECT_FALSE(Drop({QUrl::fromLocalFile(QString::fromStdString(dragged))}));
    EXPECT_EQ(doc.document.RawWidth(), 5);

    // The same file under another name opens: only the path was refused.
    const std::string copy = dir.file("copy.jpg");
    std::filesystem::copy_file(dragged, copy);
    EXPECT_TRUE(Drop({QUrl::fromLocalFile(QString::fromStdString(copy))}));
    EXPECT_EQ(doc.document.RawWidth(), 20);
}

TEST_F(ImageViewTest, DragOutNamesFilesByCounterAndKeepsOnlyDroppedOnesUntilTheViewGoes) {
    const std::string home = qEnvironmentVariable("GRABORA_HOME").toStdString();
    frame.show();
    doc.Show(RandomImage(64, 48, 3));
    Qt::DropAction outcome = Qt::IgnoreAction;
    std::vector<QList<QUrl>> offered;
    // The runner records what each drag offered and checks that the file exists while the drag
    // runs. It then returns whatever outcome the test has set.
    view->DragOut().SetDragRunner([&](QWidget*, const QList<QUrl>& urls) {
        offered.push_back(urls);
        EXPECT_TRUE(std::filesystem::exists(urls.first().toLocalFile().toStdString()));  // written before the drag
        return outcome;
    });

    // The runner returns IgnoreAction here, so the file is deleted. Counter 0 is used again for
    // the next press.
    PressLeft();  // cancelled: the file goes at once, the number is used again
    const std::string first = home + "/ddimage0.jpg";
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(first))});
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_TRUE(frame.statusBar()->currentMessage().startsWith(QString::fromUtf8("(ddimage0.jpg) 大小: ")));

    outcome = Qt::CopyAction;
    PressLeft();
    EXPECT_TRUE(std::filesystem::exists(first));
    // With DragType set to 2 the next file is PNG, and it takes counter 1.
    doc.document.DragType = 2;
    PressLeft();
    const std::string second = home + "/ddimage1.png";
    EXPECT_TRUE(std::filesystem::exists(second));
    // The status bar shows the size as bytes/1024 with four significant digits in 'G' form, so
    // 2048 bytes read "2".
    const QString sizeText = QString::number(double(std::filesystem::file_size(second)) / 1024.0, 'G', 4);
    EXPECT_EQ(frame.statusBar()->currentMessage(), QString::fromUtf8("(ddimage1.png) 大小: %1 kB").arg(sizeText));
    EXPECT_EQ(view->DragOut().Counter(), 2);

    // Three presses have run the runner so far: the cancelled one, the kept JPEG and the kept PNG.
    // This press must add none.
    doc.document.Drag = 0;  // drag-out switched off: the press writes nothing
    PressLeft();
    EXPECT_EQ(offered.size(), 3u);

    // Deleting the view removes the files that were kept after a drop.
    delete view;
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_FALSE(std::filesystem::exists(second));
}

// A pin drags out its own picture, numbered with the view's files, and only with Ctrl: a plain
// drag moves it. It copies through the same clipboard as the view.
TEST_F(ImageViewTest, APinDragsOutItsOwnPictureWithCtrlAndCopiesIt) {
    const std::string home = qEnvironmentVariable("GRABORA_HOME").toStdString();
    // The counter starts at 0 in this fixture, and DragType 2 makes the pin's file ddimage0.png.
    doc.Show(FilledPicture(20, 10, 1, 2, 3));
    doc.document.DragType = 2;
    int drags = 0;
    view->DragOut().SetDragRunner([&](QWidget*, const QList<QUrl>&) {
        ++drags;
        return Qt::CopyAction;
    });
    const RgbImage pinned = RandomImage(30, 20, 5);
    PinWindow* pin = view->Pins().PinPicture(pinned, ScreenPoint{40, 30});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pin));
    EXPECT_EQ(pin->size(), QSize(30, 20));

    // Press, move and release go straight to the pin with the given modifiers. Without Ctrl the
    // pin moves; with Ctrl the gesture drags its picture out.
    const auto drag = [&](Qt::KeyboardModifiers modifiers) {
        const QPoint from(5, 5), to(25, 15);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), QPointF(pin->mapToGlobal(from)), Qt::LeftButton,
                          Qt::LeftButton, modifiers);
        QApplication::sendEvent(pin, &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(pin->mapToGlobal(to)), Qt::NoButton, Qt::LeftButton,
                         modifiers);
        QApplication::sendEvent(pin, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(to), QPointF(pin->mapToGlobal(to)), Qt::LeftButton,
                            Qt::NoButton, modifiers);
        QApplication::sendEvent(pin, &release);
    };
    drag(Qt::NoModifier);
    EXPECT_EQ(drags, 0) << "a plain drag moves the pin";
    drag(Qt::ControlModifier);
    ASSERT_EQ(drags, 1);
    const QImage written(QString::fromStdString(home + "/ddimage0.png"));
    const std::optional<RgbImage> dropped = RgbImageFromQImage(written);
    ASSERT_TRUE(dropped);
    // The file holds the pin's own 30 by 20 picture, not the view's 20 by 10 one.
    EXPECT_EQ(FirstDifference(*dropped, pinned), "");

    pin->CopyToClipboard();
    // The clipboard carries the program's own mime data, which keeps the pinned picture itself.
    const auto* offered = qobject_cast<const PictureMimeData*>(QGuiApplication::clipboard()->mimeData());
    ASSERT_TRUE(offered);
    EXPECT_EQ(FirstDifference(offered->Picture(), pinned), "");

    // The command pins the view's picture beside it; closing them all leaves none.
    view->RunCommand(CommandId::PinToScreen);
    ASSERT_EQ(view->Pins().Pins().size(), 2u);
    EXPECT_EQ(FirstDifference(view->Pins().Pins()[1]->Picture(), *doc.document.ProcessedImage()), "");
    view->Pins().CloseAll();
    EXPECT_TRUE(view->Pins().Pins().empty());
}

TEST_F(ImageViewTest, CopyBeforeAnyPictureLeavesTheClipboardAsItWas) {
    // With no picture, Copy is disabled, so the text already on the clipboard stays and no image
    // is added.
    QGuiApplication::clipboard()->setText("kept");
    view->RunCommand(CommandId::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasImage());

    const RgbImage picture = RandomImage(9, 4, 11);
    doc.Show(picture);
    view->RunCommand(CommandId::Copy);
    const std::optional<RgbImage> copied = RgbImageFromQImage(QGuiApplication::clipboard()->image());
    ASSERT_TRUE(copied);
    EXPECT_EQ(FirstDifference(*copied, picture), "");
}

// The clipboard holds a share of the picture and makes PNG only when asked; what it offers stays
// the copied picture while the document goes on changing its own.
TEST_F(ImageViewTest, TheClipboardMakesPngOnRequestFromThePictureAsItWasCopied) {
    const RgbImage picture = RandomImage(9, 4, 12);
    doc.Show(picture);
    view->RunCommand(CommandId::Copy);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat("image/png"));
    EXPECT_TRUE(data->hasImage());

    RgbImage* processed = doc.document.ProcessedImage();
    ASSERT_NE(processed, nullptr);
    // Flipping a byte in place and reprocessing with a border both change the document's picture
    // after the copy. The same mime data pointer shows nothing replaced it.
    processed->pixels[0] ^= 0xFF;  // drawn on in place, as a stamp is
    doc.document.Border = 1;
    doc.document.Process(nullptr);  // no sender: the clipboard is not replaced
    ASSERT_EQ(QGuiApplication::clipboard()->mimeData(), data);

    QImage decoded;
    // Both the PNG made on request and the plain image equal the picture as it was copied, before
    // either change.
    ASSERT_TRUE(decoded.loadFromData(data->data("image/png"), "PNG"));
    const std::optional<RgbImage> fromPng = RgbImageFromQImage(decoded);
    ASSERT_TRUE(fromPng);
    EXPECT_EQ(FirstDifference(*fromPng, picture), "");
    const std::optional<RgbImage> fromImage = RgbImageFromQImage(QGuiApplication::clipboard()->image());
    ASSERT_TRUE(fromImage);
    EXPECT_EQ(FirstDifference(*fromImage, picture), "");
}

// Where the program serves the clipboard itself (Wayland's data control), the picture goes out as
// PNG first and as every other image type the toolkit writes, each of which reads back as the
// picture; the PNG is the one the toolkit's own clipboard gives.
TEST(PictureEncoding, OffersPngFirstAndEveryTypeReadsBackAsThePicture) {
    QStringList types = PictureMimeTypes();
    ASSERT_FALSE(types.isEmpty());
    EXPECT_EQ(types.first(), "image/png");
    // removeDuplicates returns how many it removed, so zero means every type is listed once.
    EXPECT_EQ(types.removeDuplicates(), 0);
    const RgbImage picture = RandomImage(9, 4, 12);
    for (const char* type : {"image/png", "image/bmp", "image/ppm"}) {
        ASSERT_TRUE(types.contains(type)) << type;
        // Each of these types must be listed and must decode back byte for byte as the picture.
        const std::optional<RgbImage> back = RgbImageFromQImage(QImage::fromData(EncodePicture(picture, type)));
        ASSERT_TRUE(back) << type;
        EXPECT_EQ(FirstDifference(*back, picture), "") << type;
    }
    EXPECT_EQ(EncodePicture(picture, "image/png"), PictureMimeData(picture).data("image/png"));
    // Types that are not known image types give empty bytes.
    for (const char* other : {"text/plain", "image/none", "image/"})
        EXPECT_TRUE(EncodePicture(picture, other).isEmpty());
}

// Pictures from Qt are converted a band of rows at a time: the same bytes as converting at once.
TEST(RgbQImage, BandedConversionEqualsTheWholeImageConversion) {
    const RgbImage picture = RandomImage(37, 150, 13);
    const QImage rgb = RgbImageView(picture);
    QImage translucent = rgb.convertToFormat(QImage::Format_ARGB32);
    // Every pixel is lightened by its column and has its top alpha bit cleared. That leaves alpha
    // at 127 or less, so this image really is translucent and its pixels differ across each row.
    for (int y = 0; y < translucent.height(); ++y)
        for (int x = 0; x < translucent.width(); ++x)
            translucent.setPixelColor(x, y,
                                      QColor::fromRgb(translucent.pixel(x, y)).lighter(100 + x).rgba() & 0x7FFFFFFF);
    const QImage images[] = {rgb,
                             translucent,
                             rgb.convertToFormat(QImage::Format_Indexed8),
                             rgb.convertToFormat(QImage::Format_Grayscale8),
                             rgb.convertToFormat(QImage::Format_RGB16),
                             rgb.convertToFormat(QImage::Format_ARGB32_Premultiplied)};
    for (const QImage& image : images) {
        const std::optional<RgbImage> banded = RgbImageFromQImage(image);
        ASSERT_TRUE(banded);
        const QImage whole = image.convertToFormat(QImage::Format_RGB888);
        ASSERT_EQ(banded->width, whole.width());
        ASSERT_EQ(banded->height, whole.height());
        // Each row is compared over the picture's stride against Qt's own whole-image RGB888
        // conversion. The failure names the format and row.
        for (int y = 0; y < whole.height(); ++y)
            ASSERT_EQ(std::memcmp(banded->row(y), whole.constScanLine(y), banded->stride()), 0)
                << "format " << int(image.format()) << " row " << y;
    }
}

TEST_F(ImageViewTest, PasteTakesAPictureButIgnoresText) {
    const RgbImage shown = RandomImage(8, 8, 1);
    doc.Show(shown);
    // Text on the clipboard is ignored, and the shown picture stays.
    QGuiApplication::clipboard()->setText("no picture");
    view->RunCommand(CommandId::Paste);
    ASSERT_TRUE(doc.document.HasImage());
    EXPECT_EQ(FirstDifference(*doc.document.ProcessedImage(), shown), "");

    const RgbImage pasted = RandomImage(13, 6, 2);
    QGuiApplication::clipboard()->setImage(RgbImageView(pasted).copy());
    doc.document.Clipboard = 1;
    // Clipboard set to 1 sends the processed result back to the clipboard. Border makes that
    // result differ from the pasted raw picture, so the check below can tell which one went back.
    doc.document.Border = 1;  // the processed result differs from what was pasted
    view->RunCommand(CommandId::Paste);
    EXPECT_EQ(FirstDifference(*doc.document.RawImage(), pasted), "");
    // The scroll range follows the processed size, not the raw one.
    EXPECT_EQ(view->ScrollExtent(), QSize(doc.document.ProcessedWidth(), doc.document.ProcessedHeight()));
    // With Clipboard on, the processed result goes back to the clipboard.
    const std::optional<RgbImage> onClipboard = RgbImageFromQImage(QGuiApplication::clipboard()->image());
    ASSERT_TRUE(onClipboard);
    EXPECT_EQ(FirstDifference(*onClipboard, *doc.document.ProcessedImage()), "");
}

TEST_F(ImageViewTest, TheCommandsThatNeedAPictureAreDisabledUntilThereIsOne) {
    const int needPicture[] = {CommandId::SaveAs,       CommandId::Print,     CommandId::PrintDirect,
                               CommandId::PrintPreview, CommandId::Copy,      CommandId::CropCapture,
                               CommandId::AddStamp,     CommandId::AddCaption};
    const int always[] = {CommandId::OpenImage, CommandId::Paste, CommandId::PrintSetup, CommandId::CaptureRegion};
    // Without a picture these commands are disabled, and routing one returns false without running
    // it.
    for (int id : needPicture) {
        EXPECT_TRUE(NeedsPicture(id)) << id;
        EXPECT_EQ(view->QueryCommand(id), CommandState::Disabled) << id;
        EXPECT_FALSE(RouteCommand({view}, id)) << id << " ran without a picture";
    }
    for (int id : always) {
        EXPECT_FALSE(NeedsPicture(id)) << id;
        EXPECT_EQ(view->QueryCommand(id), CommandState::Enabled) << id;
    }
    doc.Show(FilledPicture(8, 6, 1, 2, 3));
    for (int id : needPicture) EXPECT_EQ(view->QueryCommand(id), CommandState::Enabled) << id;
}

// The stored list is the program's own settings file (in the tests' temporary home).
void ClearRecentFiles() {
    // Every stored path is read, then forgotten one by one, leaving the list empty.
    QtProfileStore store;
    for (const std::string& path : ReadRecentFiles(store)) ForgetRecentFile(store, path);
}

TEST_F(ImageViewTest, AnOpenedFileHeadsTheRecentFilesAndItsEntryOpensItAgain) {
    ClearRecentFiles();
    EXPECT_EQ(view->QueryCommand(CommandId::RecentFile), CommandState::Disabled) << "an empty list";
    const std::string first = WriteBmp("first.bmp", 12, 7);
    const std::string second = WriteBmp("second.bmp", 5, 4);
    ASSERT_TRUE(Drop({QUrl::fromLocalFile(QString::fromStdString(first))}));
    ASSERT_TRUE(Drop({QUrl::fromLocalFile(QString::fromStdString(second))}));
    // The later drop heads the list.
    EXPECT_EQ(ReadRecentFiles(QtProfileStore()), (std::vector<std::string>{second, first}));
    // Index +1 is the second entry, the older file. With only two entries, index +2 has nothing to
    // open.
    EXPECT_EQ(view->QueryCommand(CommandId::RecentFile + 1), CommandState::Enabled);
    EXPECT_EQ(view->QueryCommand(CommandId::RecentFile + 2), CommandState::Disabled);

    EXPECT_TRUE(RouteCommand({view}, CommandId::RecentFile + 1));
    EXPECT_EQ(doc.document.RawWidth(), 12) << "the second entry is the older file";
    // Opening an entry moves it to the front.
    EXPECT_EQ(ReadRecentFiles(QtProfileStore()), (std::vector<std::string>{first, second}));
    EXPECT_TRUE(doc.messages.texts.empty());
    ClearRecentFiles();
}

TEST_F(ImageViewTest, AMissingRecentFileLeavesTheListWithAMessageNamingIt) {
    ClearRecentFiles();
    const std::string kept = WriteBmp("kept.bmp", 3, 3);
    const std::string gone = WriteBmp("gone.bmp", 9, 9);
    ASSERT_TRUE(Drop({QUrl::fromLocalFile(QString::fromStdString(kept))}));
    ASSERT_TRUE(Drop({QUrl::fromLocalFile(QString::fromStdString(gone))}));
    std::filesystem::remove(gone);

    // The first entry is gone.bmp, the most recent drop, which no longer exists. It is dropped
    // from the list, one message names its path, and the 9-wide picture from the earlier drop
    // stays shown.
    EXPECT_TRUE(RouteCommand({view}, CommandId::RecentFile));
    EXPECT_EQ(doc.document.RawWidth(), 9) << "the picture shown stays; nothing else was opened";
    EXPECT_EQ(ReadRecentFiles(QtProfileStore()), std::vector<std::string>{kept});
    ASSERT_EQ(doc.messages.texts.size(), 1u);
    EXPECT_NE(doc.messages.texts[0].find(gone), std::string::npos) << doc.messages.texts[0];
    // The list lives in the shared settings file, so it is cleared again for the tests that
    // follow.
    ClearRecentFiles();
}

}  // namespace
