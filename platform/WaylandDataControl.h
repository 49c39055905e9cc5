#pragma once
// The clipboard of a Wayland desktop set through its data-control protocol (ext_data_control_v1,
// or the older zwlr_data_control_v1 of sway, Hyprland and the like). Unlike the toolkit's own
// clipboard it needs the serial of no input event, so a capture started from a desktop shortcut
// reaches the clipboard at once. It keeps a connection to the compositor of its own, dispatched
// on the GUI thread: its messages are few and small, the bytes it serves come from pictures the
// GUI thread holds, and every pipe is written without blocking (PipeWriter).

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QSocketNotifier;
struct DataControlFamily;
struct wl_display;
struct wl_proxy;

class WaylandDataControl : public QObject {
    Q_OBJECT
public:
    // The selection's bytes in one of its types: asked for at the first request of the type,
    // then kept for as long as the selection lasts.
    using Bytes = std::function<QByteArray(const QString& mimeType)>;

    // A connection to the compositor of WAYLAND_DISPLAY (or the socket in WAYLAND_SOCKET); null
    // where there is none, or it offers neither protocol or no seat.
    static std::unique_ptr<WaylandDataControl> Connect();
    ~WaylandDataControl() override;

    // A selection of these types becomes the clipboard at once, replacing whatever held it.
    void SetSelection(const QStringList& types, Bytes bytes);

signals:
    // Another program's selection replaced ours (ours is not set again).
    void selectionTaken();
    // The compositor closed the connection, reported an error or dropped the seat: nothing can
    // be set here any more.
    void connectionLost();

private:
    struct Listeners;
    struct Selection {
        wl_proxy* source = nullptr;
        Bytes bytes;
        std::map<QString, QByteArray> made;
    };

    explicit WaylandDataControl(wl_display* display);
    bool Bind();
    void Dispatch();
    void Flush();
    void Lose();
    void Send(const QString& mimeType, int fd);
    QByteArray BytesFor(const QString& mimeType);
    void DropSelection();
    void DropUnreferencedOffers();

    wl_display* display_;
    wl_proxy* registry_ = nullptr;
    wl_proxy* seat_ = nullptr;
    wl_proxy* manager_ = nullptr;
    wl_proxy* device_ = nullptr;
    const DataControlFamily* family_ = nullptr;
    // The registry names of the globals found, by family (0: not offered).
    std::vector<uint32_t> managerNames_;
    uint32_t seatName_ = 0;
    // Other programs' offers, kept until a newer selection replaces the one they belong to.
    std::vector<wl_proxy*> offers_;
    wl_proxy* selectionOffer_ = nullptr;
    wl_proxy* primaryOffer_ = nullptr;
    Selection selection_;
    QSocketNotifier* notifier_ = nullptr;
    bool lost_ = false;
};
