/*
 * Answers the tray host's D-Bus property reads and calls for a StatusNotifierItem. Every property
 * getter reads the item's current tooltip or icon on each request, so nothing is cached here. The
 * two structures travel as D-Bus structs in field order, and RegisterTypes must make them known
 * before the adaptor is exported. Click and menu calls become the item's signals, and one tooltip
 * change is announced to the host both as a new title and as a new tooltip.
 */
#include "app/StatusNotifierAdaptor.h"

#include "app/StatusNotifierItem.h"

#include <QCoreApplication>
#include <QDBusMetaType>
#include <QImage>
#include <QtEndian>

namespace {

// The icon is rendered at each of these sizes so the host can choose among them; a rendering that
// comes out null is left out.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48};

SniPixmapList Pixmaps(const QIcon& icon) {
    SniPixmapList pixmaps;
    for (int size : kIconSizes) {
        const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull()) continue;
        SniPixmap pixmap{image.width(), image.height(), {}};
        // Four bytes per pixel, so a 16 x 16 image needs 1024 bytes; the qsizetype cast keeps the
        // product out of int arithmetic.
        pixmap.argb.resize(qsizetype(image.width()) * image.height() * 4);
        auto* out = reinterpret_cast<quint32*>(pixmap.argb.data());
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            // ARGB32 holds each pixel as a native-endian 0xAARRGGBB value. Storing it big-endian
            // lays out the bytes as A, R, G, B, so opaque red 0xFFFF0000 becomes bytes FF FF 00
            // 00.
            for (int x = 0; x < image.width(); ++x) *out++ = qToBigEndian(row[x]);
        }
        pixmaps << pixmap;
    }
    return pixmaps;
}

}  // namespace

QDBusArgument& operator<<(QDBusArgument& argument, const SniPixmap& pixmap) {
    argument.beginStructure();
    argument << pixmap.width << pixmap.height << pixmap.argb;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SniPixmap& pixmap) {
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.argb;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const SniToolTip& tip) {
    argument.beginStructure();
    argument << tip.iconName << tip.pixmaps << tip.title << tip.description;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SniToolTip& tip) {
    argument.beginStructure();
    argument >> tip.iconName >> tip.pixmaps >> tip.title >> tip.description;
    argument.endStructure();
    return argument;
}

StatusNotifierAdaptor::StatusNotifierAdaptor(StatusNotifierItem* item) : QDBusAbstractAdaptor(item), item_(item) {
    // The tooltip is the title too.
    connect(item, &StatusNotifierItem::toolTipChanged, this, &StatusNotifierAdaptor::NewTitle);
    connect(item, &StatusNotifierItem::toolTipChanged, this, &StatusNotifierAdaptor::NewToolTip);
}

void StatusNotifierAdaptor::RegisterTypes() {
    qDBusRegisterMetaType<SniPixmap>();
    qDBusRegisterMetaType<SniPixmapList>();
    qDBusRegisterMetaType<SniToolTip>();
}

QString StatusNotifierAdaptor::Category() const {
    return QStringLiteral("ApplicationStatus");
}

QString StatusNotifierAdaptor::Id() const {
    return QCoreApplication::applicationName();
}

QString StatusNotifierAdaptor::Title() const {
    return item_->ToolTip();
}

QString StatusNotifierAdaptor::Status() const {
    return QStringLiteral("Active");
}

int StatusNotifierAdaptor::WindowId() const {
    return 0;
}

QString StatusNotifierAdaptor::IconName() const {
    return {};
}

SniPixmapList StatusNotifierAdaptor::IconPixmap() const {
    return Pixmaps(item_->Icon());
}

SniToolTip StatusNotifierAdaptor::ToolTip() const {
    // Only the title is filled; the icon name, pixmaps and description stay empty.
    return {QString(), {}, item_->ToolTip(), QString()};
}

bool StatusNotifierAdaptor::ItemIsMenu() const {
    return false;
}

QDBusObjectPath StatusNotifierAdaptor::Menu() const {
    return QDBusObjectPath(QStringLiteral("/NO_DBUSMENU"));
}

void StatusNotifierAdaptor::Activate(int, int) {
    emit item_->activated();
}

void StatusNotifierAdaptor::SecondaryActivate(int, int) {}

void StatusNotifierAdaptor::ContextMenu(int, int) {
    emit item_->menuRequested();
}

void StatusNotifierAdaptor::Scroll(int, const QString&) {}
