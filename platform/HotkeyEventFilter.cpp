#include "platform/HotkeyEventFilter.h"

#include "platform/XcbHotkeyRegistrar.h"

#include <QByteArray>

#include <xcb/xcb.h>

bool HotkeyEventFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != QByteArrayLiteral("xcb_generic_event_t")) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_KEY_PRESS) return false;
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    const std::optional<int32_t> id = registrar_.HotkeyFor(press->detail, press->state);
    if (!id) return false;
    onHotkey_(*id);
    return true;
}
