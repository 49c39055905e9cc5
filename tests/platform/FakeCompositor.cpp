/*
 * Runs a minimal Wayland server on its own thread. The client under test gets the far end of a
 * socket pair. The server offers a seat and the ext and/or wlr data-control managers, as the
 * Offered flags choose. Tests queue tasks with Run, which wakes the event loop through an eventfd;
 * request handlers and tasks record what the client did in Seen, and Snapshot copies it under the
 * mutex. Managers, devices and offers carry the State as their user data, while sources carry a
 * SourceData that points back to it. Destroy listeners clear the state's pointers to the client,
 * device and selection, so tasks check those pointers before sending.
 */
#include "platform/FakeCompositor.h"

#include "platform/protocols/data-control-server.h"

#include <wayland-server.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <stdexcept>

// Told when the client's connection ends, whoever ends it.
struct ClientWatch : wl_listener {
    // ClientWatch derives from wl_listener, so the notify callback can cast the listener it is
    // given back to ClientWatch and reach the State.
    FakeCompositor::State* state = nullptr;
};

// Everything here lives on the compositor's thread and is touched with the mutex held.
struct FakeCompositor::State {
    wl_display* display = nullptr;
    wl_client* client = nullptr;  // null once the connection ended
    ClientWatch clientGone;
    wl_resource* device = nullptr;
    wl_resource* selection = nullptr;  // the client's source that is the selection
    // Set from the family of the manager that made the device, so that offers match that family.
    const wl_interface* offerInterface = nullptr;
    // Queued by Run from any thread and run in order by the eventfd handler on the compositor
    // thread.
    std::deque<std::function<void(State&)>> tasks;
    bool stop = false;
    Seen seen;
};

namespace {

using State = FakeCompositor::State;

// The source's offered types, kept with the resource.
struct SourceData {
    State* state;
    std::vector<std::string> types;
};

// Valid only for managers, devices and offers. A source's user data is a SourceData.
State& StateOf(wl_resource* resource) {
    return *static_cast<State*>(wl_resource_get_user_data(resource));
}

void DestroyResource(wl_client*, wl_resource* resource) {
    wl_resource_destroy(resource);
}

// Other clients' offers: their receive is not needed.
void Receive(wl_client*, wl_resource*, const char*, int32_t fd) {
    // The request hands over the descriptor. Closing it means nothing is sent back and the server
    // does not leak it.
    close(fd);
}
// The ext request tables serve the wlr family too. They rely on both families having the same
// requests in the same order.
const struct ext_data_control_offer_v1_interface kOffer = {Receive, DestroyResource};

void OfferDestroyed(wl_resource* resource) {
    // Paired with the increment in SelectOtherClientsText, so offersAlive counts the offers the
    // client has not yet destroyed.
    --StateOf(resource).seen.offersAlive;
}

void Offer(wl_client*, wl_resource* source, const char* mimeType) {
    // Types are kept in the order they were offered, duplicates included.
    static_cast<SourceData*>(wl_resource_get_user_data(source))->types.emplace_back(mimeType);
}
const struct ext_data_control_source_v1_interface kSource = {Offer, DestroyResource};

void SourceDestroyed(wl_resource* resource) {
    auto* data = static_cast<SourceData*>(wl_resource_get_user_data(resource));
    // Clearing the selection keeps later tasks from sending cancelled or send events to a
    // destroyed resource.
    if (data->state->selection == resource) data->state->selection = nullptr;
    delete data;
}

void Select(State& state, wl_resource* source) {
    // Replacing the selection with a different source cancels the old one. Setting the same source
    // again sends nothing.
    if (state.selection && state.selection != source) ext_data_control_source_v1_send_cancelled(state.selection);
    state.selection = source;
}

void SetSelection(wl_client*, wl_resource* device, wl_resource* source) {
    State& state = StateOf(device);
    Select(state, source);
    ++state.seen.selectionsSet;
    // The types are copied when the selection is set, so types the source offers later do not
    // appear here. A null source counts as a selection with no types.
    state.seen.selectionTypes =
        source ? static_cast<SourceData*>(wl_resource_get_user_data(source))->types : std::vector<std::string>{};
}
// The primary selection is accepted and ignored.
void SetPrimarySelection(wl_client*, wl_resource*, wl_resource*) {}
const struct ext_data_control_device_v1_interface kDevice = {SetSelection, DestroyResource, SetPrimarySelection};

void DeviceDestroyed(wl_resource* resource) {
    // Clearing the device keeps FinishDevice and SelectOtherClientsText from sending to it once
    // the client has destroyed it.
    StateOf(resource).device = nullptr;
}

// The two families' managers differ only in the interfaces of what they make.
struct Family {
    const wl_interface* manager;
    const wl_interface* device;
    const wl_interface* source;
    const wl_interface* offer;
};
const Family kExt = {&ext_data_control_manager_v1_interface, &ext_data_control_device_v1_interface,
                     &ext_data_control_source_v1_interface, &ext_data_control_offer_v1_interface};
const Family kWlr = {&zwlr_data_control_manager_v1_interface, &zwlr_data_control_device_v1_interface,
                     &zwlr_data_control_source_v1_interface, &zwlr_data_control_offer_v1_interface};

const Family& FamilyOf(wl_resource* manager) {
    // Any manager that is not an ext manager is taken to be wlr.
    return wl_resource_instance_of(manager, kExt.manager, nullptr) ? kExt : kWlr;
}

void CreateDataSource(wl_client* client, wl_resource* manager, uint32_t id) {
    State& state = StateOf(manager);
    wl_resource* source = wl_resource_create(client, FamilyOf(manager).source, 1, id);
    wl_resource_set_implementation(source, &kSource, new SourceData{&state, {}}, SourceDestroyed);
}

void GetDataDevice(wl_client* client, wl_resource* manager, uint32_t id, wl_resource*) {
    State& state = StateOf(manager);
    // Only the latest device is tracked; the seat argument is ignored.
    state.device = wl_resource_create(client, FamilyOf(manager).device, 1, id);
    state.offerInterface = FamilyOf(manager).offer;
    wl_resource_set_implementation(state.device, &kDevice, &state, DeviceDestroyed);
    // A new device is told at once that there is no selection.
    ext_data_control_device_v1_send_selection(state.device, nullptr);
}
const struct ext_data_control_manager_v1_interface kManager = {CreateDataSource, GetDataDevice, DestroyResource};

void BindManager(wl_client* client, void* data, uint32_t version, uint32_t id, const wl_interface* interface) {
    auto& state = *static_cast<State*>(data);
    // The resource is created at the version the client asked for. boundManager keeps the name of
    // the last manager bound.
    wl_resource* manager = wl_resource_create(client, interface, int(version), id);
    wl_resource_set_implementation(manager, &kManager, &state, nullptr);
    state.seen.boundManager = interface->name;
}
void BindExt(wl_client* client, void* data, uint32_t version, uint32_t id) {
    BindManager(client, data, version, id, kExt.manager);
}
void BindWlr(wl_client* client, void* data, uint32_t version, uint32_t id) {
    BindManager(client, data, version, id, kWlr.manager);
}

void BindSeat(wl_client* client, void*, uint32_t version, uint32_t id) {
    // The seat gets no implementation. It only needs to exist so the client can pass it to
    // get_data_device.
    wl_resource_create(client, &wl_seat_interface, int(version), id);
}

}  // namespace

FakeCompositor::FakeCompositor(Offered offered) : state_(new State) {
    state_->display = wl_display_create();
    // Each global is offered at version 1.
    if (offered.seat) wl_global_create(state_->display, &wl_seat_interface, 1, state_, BindSeat);
    if (offered.ext) wl_global_create(state_->display, kExt.manager, 1, state_, BindExt);
    if (offered.wlr) wl_global_create(state_->display, kWlr.manager, 1, state_, BindWlr);
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) throw std::runtime_error("socketpair");
    // The display takes fds[0]; fds[1] goes to the client under test through clientFd_.
    state_->client = wl_client_create(state_->display, fds[0]);
    state_->clientGone.state = state_;
    // This runs in whichever thread destroys the client. Clearing the pointers here makes every
    // later task skip the client, device and selection.
    state_->clientGone.notify = [](wl_listener* listener, void*) {
        State& state = *static_cast<ClientWatch*>(listener)->state;
        state.client = nullptr;
        state.device = state.selection = nullptr;
    };
    wl_client_add_destroy_listener(state_->client, &state_->clientGone);
    clientFd_ = fds[1];
    // The eventfd is non-blocking. The handler reads its counter back to zero and empties the
    // whole queue, so several Run calls made before the loop wakes are handled in one pass.
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    wake_ = wl_event_loop_add_fd(
        wl_display_get_event_loop(state_->display), wakeFd_, WL_EVENT_READABLE,
        [](int fd, uint32_t, void* data) {
            uint64_t count = 0;
            [[maybe_unused]] const ssize_t read = ::read(fd, &count, sizeof count);
            auto& state = *static_cast<State*>(data);
            while (!state.tasks.empty()) {
                state.tasks.front()(state);
                state.tasks.pop_front();
            }
            return 0;
        },
        state_);
    // The loop runs until a task sets stop. The mutex is held except while waiting.
    thread_ = std::thread([this] {
        wl_event_loop* loop = wl_display_get_event_loop(state_->display);
        std::unique_lock<std::mutex> lock(mutex_);
        while (!state_->stop) {
            // Events queued by tasks and handlers are sent before waiting, or the client might
            // never receive them.
            wl_display_flush_clients(state_->display);
            // Waits unlocked for the client or a task, then handles them locked.
            lock.unlock();
            pollfd ready = {wl_event_loop_get_fd(loop), POLLIN, 0};
            ::poll(&ready, 1, -1);
            lock.lock();
            // poll has already waited, so dispatch uses a zero timeout. Tasks and request handlers
            // run here with the mutex held.
            wl_event_loop_dispatch(loop, 0);
        }
    });
}

FakeCompositor::~FakeCompositor() {
    // Stop is set by a task so that the thread leaves its loop after the current dispatch.
    // Everything it uses is torn down only after the join.
    Run([](State& state) { state.stop = true; });
    thread_.join();
    wl_event_source_remove(wake_);
    // Clients are destroyed before the display, which fires clientGone while state_ is still
    // alive.
    wl_display_destroy_clients(state_->display);
    wl_display_destroy(state_->display);
    close(wakeFd_);
    delete state_;
}

void FakeCompositor::Run(std::function<void(State&)> task) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The task is queued under the lock, and the eventfd is written after the lock is
        // released. The write wakes the poll in the compositor thread.
        state_->tasks.push_back(std::move(task));
    }
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
}

FakeCompositor::Seen FakeCompositor::Snapshot() {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_->seen;
}

void FakeCompositor::RequestSelection(const std::string& mimeType, int fd) {
    // The task owns fd and closes it whether or not there is a selection to send it to.
    Run([mimeType, fd](State& state) {
        if (state.selection) ext_data_control_source_v1_send_send(state.selection, mimeType.c_str(), fd);
        close(fd);  // the event carries a copy
    });
}

void FakeCompositor::SelectOtherClientsText() {
    Run([](State& state) {
        if (!state.device) return;
        // This stands in for another client copying text. The offer gets a server-chosen id, of
        // the family of the client's device.
        wl_resource* offer = wl_resource_create(state.client, state.offerInterface, 1, 0);
        wl_resource_set_implementation(offer, &kOffer, &state, OfferDestroyed);
        ++state.seen.offersMade;
        ++state.seen.offersAlive;
        // The offer is introduced first, then its type, then it becomes the selection. Select with
        // null then cancels the client's own source, if any.
        ext_data_control_device_v1_send_data_offer(state.device, offer);
        ext_data_control_offer_v1_send_offer(offer, "text/plain");
        ext_data_control_device_v1_send_selection(state.device, offer);
        Select(state, nullptr);
    });
}

void FakeCompositor::FinishDevice() {
    Run([](State& state) {
        // Sent only while the device exists. The client is expected to destroy the device in
        // reply.
        if (state.device) ext_data_control_device_v1_send_finished(state.device);
    });
}

void FakeCompositor::CloseConnection() {
    Run([](State& state) {
        // Destroying the client fires clientGone, which clears the pointers, so tasks queued later
        // do nothing.
        if (state.client) wl_client_destroy(state.client);
    });
}
