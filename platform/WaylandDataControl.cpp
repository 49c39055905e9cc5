/*
 * Owns a Wayland client connection that sets the clipboard through the data-control protocol, ext
 * or wlr, preferring ext when both are offered. Connect binds the first seat and a manager, gets a
 * data device, and runs roundtrips until the current selection is known. From then on a
 * QSocketNotifier calls Dispatch whenever the socket is readable. SetSelection creates a source,
 * offers its types and sets it. When a reader asks, Send passes the bytes for the requested type
 * to a PipeWriter; these are made once per type and cached. Other clients' offers are tracked only
 * so that unreferenced ones can be destroyed. The first failure marks the connection lost and
 * emits connectionLost.
 */
#include "platform/WaylandDataControl.h"

#include "platform/PipeWriter.h"
#include "platform/protocols/data-control-client.h"

#include <QSocketNotifier>
#include <QtGlobal>

#include <wayland-client.h>

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <new>
#include <utility>

namespace {

// The two protocols are alike message for message, so one set of opcodes and listeners serves
// both; each family differs only in its interfaces.
constexpr uint32_t kCreateDataSource = EXT_DATA_CONTROL_MANAGER_V1_CREATE_DATA_SOURCE;
constexpr uint32_t kGetDataDevice = EXT_DATA_CONTROL_MANAGER_V1_GET_DATA_DEVICE;
constexpr uint32_t kManagerDestroy = EXT_DATA_CONTROL_MANAGER_V1_DESTROY;
constexpr uint32_t kSetSelection = EXT_DATA_CONTROL_DEVICE_V1_SET_SELECTION;
constexpr uint32_t kDeviceDestroy = EXT_DATA_CONTROL_DEVICE_V1_DESTROY;
constexpr uint32_t kOffer = EXT_DATA_CONTROL_SOURCE_V1_OFFER;
constexpr uint32_t kSourceDestroy = EXT_DATA_CONTROL_SOURCE_V1_DESTROY;
constexpr uint32_t kOfferDestroy = EXT_DATA_CONTROL_OFFER_V1_DESTROY;
// The wlr opcodes must equal the ext ones, so marshalling with these constants is correct for
// either family.
static_assert(kCreateDataSource == ZWLR_DATA_CONTROL_MANAGER_V1_CREATE_DATA_SOURCE &&
              kGetDataDevice == ZWLR_DATA_CONTROL_MANAGER_V1_GET_DATA_DEVICE &&
              kManagerDestroy == ZWLR_DATA_CONTROL_MANAGER_V1_DESTROY &&
              kSetSelection == ZWLR_DATA_CONTROL_DEVICE_V1_SET_SELECTION &&
              kDeviceDestroy == ZWLR_DATA_CONTROL_DEVICE_V1_DESTROY && kOffer == ZWLR_DATA_CONTROL_SOURCE_V1_OFFER &&
              kSourceDestroy == ZWLR_DATA_CONTROL_SOURCE_V1_DESTROY &&
              kOfferDestroy == ZWLR_DATA_CONTROL_OFFER_V1_DESTROY);
// The listener tables have equal sizes, which lets the ext tables be installed on wlr objects
// through reinterpret_cast.
static_assert(sizeof(ext_data_control_device_v1_listener) == sizeof(zwlr_data_control_device_v1_listener) &&
              sizeof(ext_data_control_source_v1_listener) == sizeof(zwlr_data_control_source_v1_listener));

// Every object is used at version 1, which both protocols have.
constexpr uint32_t kVersion = 1;

wl_proxy* AsProxy(void* object) {
    return static_cast<wl_proxy*>(object);
}

void Destroy(wl_proxy* proxy, uint32_t opcode) {
    // WL_MARSHAL_FLAG_DESTROY sends the destructor request and frees the proxy in one call. A null
    // proxy is skipped, so a field that was already dropped may be passed again.
    if (proxy) wl_proxy_marshal_flags(proxy, opcode, nullptr, kVersion, WL_MARSHAL_FLAG_DESTROY);
}

}  // namespace

// One protocol's interfaces. Its index in kFamilies is also its index in managerNames_.
struct DataControlFamily {
    const wl_interface* manager;
    const wl_interface* device;
    const wl_interface* source;
};

namespace {

// The preferred protocol first.
const DataControlFamily kFamilies[] = {
    {&ext_data_control_manager_v1_interface, &ext_data_control_device_v1_interface,
     &ext_data_control_source_v1_interface},
    {&zwlr_data_control_manager_v1_interface, &zwlr_data_control_device_v1_interface,
     &zwlr_data_control_source_v1_interface},
};

}  // namespace

struct WaylandDataControl::Listeners {
    static void Global(void* data, wl_registry*, uint32_t name, const char* interface, uint32_t) {
        auto* self = static_cast<WaylandDataControl*>(data);
        if (std::strcmp(interface, wl_seat_interface.name) == 0) {
            // Later seats are ignored; a seatName_ of 0 means no seat has been seen yet.
            if (!self->seatName_) self->seatName_ = name;  // the first seat
            return;
        }
        for (size_t i = 0; i < std::size(kFamilies); ++i) {
            // When both managers are advertised, both names are kept, and Bind chooses between
            // them by index.
            if (std::strcmp(interface, kFamilies[i].manager->name) == 0) self->managerNames_[i] = name;
        }
    }
    // A seat or manager that goes away ends the device (Finished).
    static void GlobalRemove(void*, wl_registry*, uint32_t) {}

    static void DataOffer(void* data, ext_data_control_device_v1*, ext_data_control_offer_v1* offer) {
        static_cast<WaylandDataControl*>(data)->offers_.push_back(AsProxy(offer));
    }
    static void Selection(void* data, ext_data_control_device_v1*, ext_data_control_offer_v1* offer) {
        auto* self = static_cast<WaylandDataControl*>(data);
        // The previous offer is not destroyed here directly. DropUnreferencedOffers destroys every
        // tracked offer that is now neither the selection nor the primary one, which includes the
        // old one.
        self->selectionOffer_ = AsProxy(offer);
        self->DropUnreferencedOffers();
    }
    static void PrimarySelection(void* data, ext_data_control_device_v1*, ext_data_control_offer_v1* offer) {
        auto* self = static_cast<WaylandDataControl*>(data);
        self->primaryOffer_ = AsProxy(offer);
        self->DropUnreferencedOffers();
    }
    static void Finished(void* data, ext_data_control_device_v1*) { static_cast<WaylandDataControl*>(data)->Lose(); }

    static void Send(void* data, ext_data_control_source_v1*, const char* mimeType, int32_t fd) {
        static_cast<WaylandDataControl*>(data)->Send(QString::fromUtf8(mimeType), fd);
    }
    static void Cancelled(void* data, ext_data_control_source_v1*) {
        auto* self = static_cast<WaylandDataControl*>(data);
        // Another client has taken the clipboard: our source is destroyed, and then the owner is
        // told.
        self->DropSelection();
        emit self->selectionTaken();
    }

    static constexpr wl_registry_listener kRegistry = {Global, GlobalRemove};
    static constexpr ext_data_control_device_v1_listener kDevice = {DataOffer, Selection, Finished, PrimarySelection};
    static constexpr ext_data_control_source_v1_listener kSource = {Send, Cancelled};
};

std::unique_ptr<WaylandDataControl> WaylandDataControl::Connect() {
    // Without the name the library would try "wayland-0", which may be another desktop's.
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return nullptr;
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return nullptr;
    std::unique_ptr<WaylandDataControl> control(new WaylandDataControl(display));
    // When binding fails, the unique_ptr's destructor releases whatever was bound and disconnects.
    if (!control->Bind()) return nullptr;
    return control;
}

WaylandDataControl::WaylandDataControl(wl_display* display)
    : display_(display), managerNames_(std::size(kFamilies), 0) {}

WaylandDataControl::~WaylandDataControl() {
    delete notifier_;
    DropSelection();
    // Clearing both references first makes every tracked offer unreferenced, so all of them are
    // destroyed.
    selectionOffer_ = primaryOffer_ = nullptr;
    DropUnreferencedOffers();
    Destroy(device_, kDeviceDestroy);
    Destroy(manager_, kManagerDestroy);
    if (seat_) wl_proxy_destroy(seat_);  // version 1 of the seat has no request to release it
    if (registry_) wl_proxy_destroy(registry_);
    wl_display_disconnect(display_);
}

bool WaylandDataControl::Bind() {
    auto* registry = wl_display_get_registry(display_);
    registry_ = AsProxy(registry);
    wl_registry_add_listener(registry, &Listeners::kRegistry, this);
    // The first roundtrip delivers the registry's globals to Global. Without a seat there can be
    // no device.
    if (wl_display_roundtrip(display_) < 0 || !seatName_) return false;
    // managerNames_ starts at zero for every family, so the first nonzero entry is the most
    // preferred family offered: ext before wlr.
    const auto offered = std::find_if(managerNames_.begin(), managerNames_.end(), [](uint32_t name) { return name; });
    if (offered == managerNames_.end()) return false;
    family_ = &kFamilies[offered - managerNames_.begin()];
    seat_ = AsProxy(wl_registry_bind(registry, seatName_, &wl_seat_interface, kVersion));
    manager_ = AsProxy(wl_registry_bind(registry, *offered, family_->manager, kVersion));
    // Marshals get_data_device with a placeholder for the new id, followed by the seat, and
    // returns the new device's proxy.
    device_ = wl_proxy_marshal_flags(manager_, kGetDataDevice, family_->device, kVersion, 0, nullptr, seat_);
    // Both families' devices take the one listener (see above).
    ext_data_control_device_v1_add_listener(reinterpret_cast<ext_data_control_device_v1*>(device_), &Listeners::kDevice,
                                            this);
    // The device's first events (the selection now) come before the answer.
    if (wl_display_roundtrip(display_) < 0 || lost_) return false;
    // The notifier is created only once binding has succeeded; on the earlier failures it stays
    // null, and the destructor deletes that null.
    notifier_ = new QSocketNotifier(wl_display_get_fd(display_), QSocketNotifier::Read);
    connect(notifier_, &QSocketNotifier::activated, this, &WaylandDataControl::Dispatch);
    return true;
}

void WaylandDataControl::SetSelection(const QStringList& types, Bytes bytes) {
    if (lost_) return;
    // The listener is added before the types are offered and the selection is set, so no Send can
    // reach a source that has no handler.
    wl_proxy* source = wl_proxy_marshal_flags(manager_, kCreateDataSource, family_->source, kVersion, 0, nullptr);
    ext_data_control_source_v1_add_listener(reinterpret_cast<ext_data_control_source_v1*>(source), &Listeners::kSource,
                                            this);
    for (const QString& type : types) {
        wl_proxy_marshal_flags(source, kOffer, nullptr, kVersion, 0, type.toUtf8().constData());
    }
    wl_proxy_marshal_flags(device_, kSetSelection, nullptr, kVersion, 0, source);
    // The one it replaces is told it is cancelled, but is gone by then.
    DropSelection();
    // Each new selection starts with an empty cache of made bytes.
    selection_ = {source, std::move(bytes), {}};
    // Marshalling only queues the requests; Flush sends them to the compositor.
    Flush();
}

void WaylandDataControl::Send(const QString& mimeType, int fd) {
    // With no selection, the fd is still handed to the writer, with empty bytes.
    PipeWriter::Start(fd, selection_.source ? BytesFor(mimeType) : QByteArray(), this);
}

QByteArray WaylandDataControl::BytesFor(const QString& mimeType) {
    const auto made = selection_.made.find(mimeType);
    // A reader asking for the same type twice gets the cached bytes the second time, without
    // calling the producer again.
    if (made != selection_.made.end()) return made->second;
    QByteArray bytes;
    try {
        bytes = selection_.bytes(mimeType);
    } catch (const std::bad_alloc&) {
        return {};  // the reader gets nothing; no exception may cross the library's C code
    }
    // Empty results are not cached, so the producer is asked again on the next request.
    if (!bytes.isEmpty()) selection_.made.emplace(mimeType, bytes);
    return bytes;
}

void WaylandDataControl::DropSelection() {
    Destroy(selection_.source, kSourceDestroy);
    // Resetting the selection also drops its producer and its cache.
    selection_ = {};
}

void WaylandDataControl::DropUnreferencedOffers() {
    const auto unreferenced = [this](wl_proxy* offer) { return offer != selectionOffer_ && offer != primaryOffer_; };
    for (wl_proxy* offer : offers_) {
        if (unreferenced(offer)) Destroy(offer, kOfferDestroy);
    }
    // The same predicate is used to destroy and then to erase, so the list keeps exactly the
    // offers still referenced.
    offers_.erase(std::remove_if(offers_.begin(), offers_.end(), unreferenced), offers_.end());
}

// Reads without blocking what the compositor sent, then handles it.
void WaylandDataControl::Dispatch() {
    // prepare_read fails while events are already queued. Those are dispatched first, which is how
    // libwayland requires a read to be prepared.
    while (wl_display_prepare_read(display_) != 0) {
        if (wl_display_dispatch_pending(display_) < 0) return Lose();
    }
    if (wl_display_read_events(display_) < 0 || wl_display_dispatch_pending(display_) < 0) return Lose();
    // Handlers may have queued requests, such as a destroyed source after Cancelled; Flush sends
    // them.
    Flush();
}

void WaylandDataControl::Flush() {
    // A full socket (EAGAIN) keeps the rest for the next flush, after the next event.
    if (!lost_ && wl_display_flush(display_) < 0 && errno != EAGAIN) Lose();
}

void WaylandDataControl::Lose() {
    // Only the first loss disables the notifier and emits the signal.
    if (lost_) return;
    lost_ = true;
    // Disabled so that a dead socket does not keep triggering Dispatch.
    if (notifier_) notifier_->setEnabled(false);
    emit connectionLost();
}

// The meta-object code here, not in the layer's shared file of it: grabora-cli, which links the
// layer, then does not pull in this file nor the Wayland library.
#include <moc_WaylandDataControl.cpp>  // NOLINT(bugprone-suspicious-include)
