#include "app/StatusNotifierItem.h"

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QImage>
#include <QtEndian>

namespace {

constexpr const char* kItemPath = "/StatusNotifierItem";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
constexpr int kIconSizes[] = {16, 22, 24, 32, 48};

// One picture of the icon as the protocol carries it: ARGB32 in network byte order.
struct SniPixmap {
    int width = 0;
    int height = 0;
    QByteArray argb;
};
using SniPixmapList = QList<SniPixmap>;

struct SniToolTip {
    QString iconName;
    SniPixmapList pixmaps;
    QString title;
    QString description;
};

}  // namespace

Q_DECLARE_METATYPE(SniPixmap)
Q_DECLARE_METATYPE(SniToolTip)

namespace {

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

SniPixmapList Pixmaps(const QIcon& icon) {
    SniPixmapList pixmaps;
    for (int size : kIconSizes) {
        const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull()) continue;
        SniPixmap pixmap{image.width(), image.height(), {}};
        pixmap.argb.resize(qsizetype(image.width()) * image.height() * 4);
        auto* out = reinterpret_cast<quint32*>(pixmap.argb.data());
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) *out++ = qToBigEndian(row[x]);
        }
        pixmaps << pixmap;
    }
    return pixmaps;
}

// The org.kde.StatusNotifierItem interface of the item's object.
class ItemAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ Category)
    Q_PROPERTY(QString Id READ Id)
    Q_PROPERTY(QString Title READ Title)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(int WindowId READ WindowId)
    Q_PROPERTY(QString IconName READ IconName)
    Q_PROPERTY(SniPixmapList IconPixmap READ IconPixmap)
    Q_PROPERTY(SniToolTip ToolTip READ ToolTip)
    Q_PROPERTY(bool ItemIsMenu READ ItemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ Menu)

public:
    explicit ItemAdaptor(StatusNotifierItem* item) : QDBusAbstractAdaptor(item), item_(item) {}

    QString Category() const { return QStringLiteral("ApplicationStatus"); }
    QString Id() const { return QCoreApplication::applicationName(); }
    QString Title() const { return item_->ToolTip(); }
    QString Status() const { return QStringLiteral("Active"); }
    int WindowId() const { return 0; }
    QString IconName() const { return {}; }
    SniPixmapList IconPixmap() const { return Pixmaps(item_->Icon()); }
    SniToolTip ToolTip() const { return {QString(), {}, item_->ToolTip(), QString()}; }
    bool ItemIsMenu() const { return false; }
    // No exported menu: the host asks for it through ContextMenu.
    QDBusObjectPath Menu() const { return QDBusObjectPath("/NO_DBUSMENU"); }

public slots:
    void Activate(int, int) { emit item_->activated(); }
    void SecondaryActivate(int, int) {}
    void ContextMenu(int, int) { emit item_->menuRequested(); }
    void Scroll(int, const QString&) {}

private:
    StatusNotifierItem* item_;
};

}  // namespace

StatusNotifierItem::StatusNotifierItem(const QString& tooltip, const QIcon& icon, QObject* parent)
    : QObject(parent),
      bus_(QDBusConnection::sessionBus()),
      serviceName_(QString("org.kde.StatusNotifierItem-%1-1").arg(QCoreApplication::applicationPid())),
      tooltip_(tooltip),
      icon_(icon) {
    qDBusRegisterMetaType<SniPixmap>();
    qDBusRegisterMetaType<SniPixmapList>();
    qDBusRegisterMetaType<SniToolTip>();
    new ItemAdaptor(this);
}

StatusNotifierItem::~StatusNotifierItem() {
    if (!exported_) return;
    bus_.unregisterObject(kItemPath);
    bus_.unregisterService(serviceName_);
}

bool StatusNotifierItem::RegisterWithWatcher() {
    if (!bus_.isConnected()) return false;
    if (!exported_) {
        exported_ = bus_.registerObject(kItemPath, this, QDBusConnection::ExportAdaptors);
        if (!exported_) return false;
        bus_.registerService(serviceName_);
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kStatusNotifierWatcher, kWatcherPath, kStatusNotifierWatcher,
                                                       "RegisterStatusNotifierItem");
    call << serviceName_;
    registered_ = bus_.call(call).type() == QDBusMessage::ReplyMessage;
    return registered_;
}

#include "StatusNotifierItem.moc"
