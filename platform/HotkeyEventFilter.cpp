/*
 * Watches every native X event the toolkit reads. Keymap notifications, whether core or from the
 * keyboard extension, run the keymap callback and still pass on. A key press whose key code and
 * modifier state the registrar knows runs the hotkey callback and is consumed.
 */
#include "platform/HotkeyEventFilter.h"

#include "platform/XcbHotkeyRegistrar.h"

#include <QByteArray>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Event kinds within the keyboard extension's event (its second byte).
constexpr uint8_t kXkbNewKeyboardNotify = 0;
constexpr uint8_t kXkbMapNotify = 1;

// One blocking round trip at construction. A missing extension or a failed query gives 0, and that
// 0 turns the extension check in the filter off.
uint8_t XkbFirstEvent(xcb_connection_t* connection) {
    constexpr const char* kName = "XKEYBOARD";
    std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> reply(
        xcb_query_extension_reply(connection, xcb_query_extension(connection, uint16_t(std::strlen(kName)), kName),
                                  nullptr),
        &std::free);
    return reply && reply->present ? reply->first_event : 0;
}

}  // namespace

HotkeyEventFilter::HotkeyEventFilter(xcb_connection_t* connection, const XcbHotkeyRegistrar& registrar,
                                     std::function<void(int32_t)> onHotkey, std::function<void()> onKeymapChanged)
    : registrar_(registrar),
      onHotkey_(std::move(onHotkey)),
      onKeymapChanged_(std::move(onKeymapChanged)),
      xkbFirstEvent_(XkbFirstEvent(connection)) {}

bool HotkeyEventFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != QByteArrayLiteral("xcb_generic_event_t")) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks an event sent by another client, so it is masked off before the type
    // is compared.
    const uint8_t type = event->response_type & 0x7F;
    // The toolkit reads these too: never swallowed. Clients of the keyboard extension, such as
    // the toolkit's connection, get its notifications instead of the core MappingNotify.
    const bool keymapChanged =
        (type == XCB_MAPPING_NOTIFY &&
         static_cast<const xcb_mapping_notify_event_t*>(message)->request != XCB_MAPPING_POINTER) ||
        (xkbFirstEvent_ && type == xkbFirstEvent_ &&
         (event->pad0 == kXkbNewKeyboardNotify || event->pad0 == kXkbMapNotify));
    if (keymapChanged) onKeymapChanged_();
    if (type != XCB_KEY_PRESS) return false;
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    const std::optional<int32_t> id = registrar_.HotkeyFor(press->detail, press->state);
    // Returning true keeps the press from the toolkit; a key that is not registered goes on as
    // usual.
    if (!id) return false;
    onHotkey_(*id);
    return true;
}
