/*
 * Opens a connection of its own, records the name of each global the registry announces, and
 * returns the names after one round trip. The unique_ptr disconnects on every path.
 */
#include "app/WaylandGlobals.h"

#include <wayland-client.h>

#include <memory>

namespace {

void OnGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
    static_cast<QStringList*>(data)->append(QString::fromUtf8(interface));
}

void OnGlobalRemoved(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener kListener = {OnGlobal, OnGlobalRemoved};

}  // namespace

std::optional<QStringList> WaylandGlobalInterfaces() {
    const std::unique_ptr<wl_display, decltype(&wl_display_disconnect)> display(wl_display_connect(nullptr),
                                                                                &wl_display_disconnect);
    if (!display) return std::nullopt;
    QStringList interfaces;
    wl_registry* registry = wl_display_get_registry(display.get());
    wl_registry_add_listener(registry, &kListener, &interfaces);
    // The roundtrip waits until the compositor has handled the registry request, and the listener
    // has heard every global announced before that.
    const bool answered = wl_display_roundtrip(display.get()) >= 0;
    wl_registry_destroy(registry);
    if (!answered) return std::nullopt;
    return interfaces;
}
