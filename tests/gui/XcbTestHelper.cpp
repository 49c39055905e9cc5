// A second X client for the capture tests, alive until its standard input closes:
//   hold-key MODIFIERS KEYSYM   grabs the key on the root window (every lock variant) the way
//                               another program holding a hotkey would; prints "held" or "refused"
//   window X Y W H RRGGBB       a managed window filled with one colour; prints its id
//   panel X Y W H RRGGBB        the same without window manager (override-redirect), exactly there
//   grab-input                  prints "free" when it could grab the keyboard and the pointer
//                               (nobody holds them), else "grabbed"; exits at once
//   wm-state WINDOW STATE       asks the window manager to make WINDOW "maximised", "fullscreen"
//                               or "normal" (the way a title bar button does); exits at once

#include <xcb/xcb.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

int Usage() {
    std::fputs(
        "usage: grabora-x-helper hold-key MODIFIERS KEYSYM | window|panel X Y W H RRGGBB | grab-input"
        " | wm-state WINDOW maximised|fullscreen|normal\n",
        stderr);
    return 2;
}

void WaitForStdinToClose() {
    char buffer[64];
    while (read(0, buffer, sizeof buffer) > 0) {
    }
}

int HoldKey(xcb_connection_t* c, xcb_screen_t* screen, uint16_t modifiers, uint32_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, uint8_t(setup->max_keycode - setup->min_keycode + 1)),
        nullptr);
    if (!mapping) return 1;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
    int keycode = -1;
    for (int i = 0; i < xcb_get_keyboard_mapping_keysyms_length(mapping) && keycode < 0; ++i) {
        if (keysyms[i] == keysym) keycode = setup->min_keycode + i / mapping->keysyms_per_keycode;
    }
    std::free(mapping);
    if (keycode < 0) return 1;
    bool held = true;
    for (uint16_t locks : std::initializer_list<uint16_t>{0, 2, 16, 18}) {
        xcb_generic_error_t* error = xcb_request_check(
            c, xcb_grab_key_checked(c, 1, screen->root, uint16_t(modifiers | locks), xcb_keycode_t(keycode),
                                    XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        if (error) held = false;
        std::free(error);
    }
    std::printf("%s\n", held ? "held" : "refused");
    std::fflush(stdout);
    WaitForStdinToClose();
    return 0;
}

int ShowWindow(xcb_connection_t* c, xcb_screen_t* screen, bool managed, int x, int y, int w, int h, uint32_t rgb) {
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t values[] = {rgb, managed ? 0u : 1u};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, int16_t(x), int16_t(y), uint16_t(w), uint16_t(h),
                      0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    const char* title = "grabora-test-window";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        uint32_t(std::strlen(title)), title);
    xcb_map_window(c, window);
    xcb_flush(c);
    std::printf("%u\n", window);
    std::fflush(stdout);
    WaitForStdinToClose();
    return 0;
}

int TryGrabInput(xcb_connection_t* c, xcb_screen_t* screen) {
    xcb_grab_keyboard_reply_t* keyboard = xcb_grab_keyboard_reply(
        c, xcb_grab_keyboard(c, 0, screen->root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC), nullptr);
    xcb_grab_pointer_reply_t* pointer =
        xcb_grab_pointer_reply(c,
                               xcb_grab_pointer(c, 0, screen->root, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                                                XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
                               nullptr);
    const bool free = keyboard && keyboard->status == XCB_GRAB_STATUS_SUCCESS && pointer &&
                      pointer->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(keyboard);
    std::free(pointer);
    xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
    xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    xcb_flush(c);
    std::printf("%s\n", free ? "free" : "grabbed");
    return 0;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return atom;
}

// One _NET_WM_STATE request to the root window (action 0 remove, 1 add) for up to two states.
void SendNetWmState(xcb_connection_t* c, xcb_screen_t* screen, xcb_window_t window, uint32_t action, xcb_atom_t first,
                    xcb_atom_t second) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom(c, "_NET_WM_STATE");
    event.data.data32[0] = action;
    event.data.data32[1] = first;
    event.data.data32[2] = second;
    event.data.data32[3] = 1;  // from a normal application
    xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

int SetWmState(xcb_connection_t* c, xcb_screen_t* screen, xcb_window_t window, const std::string& state) {
    const xcb_atom_t vertical = Atom(c, "_NET_WM_STATE_MAXIMIZED_VERT");
    const xcb_atom_t horizontal = Atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ");
    const xcb_atom_t full = Atom(c, "_NET_WM_STATE_FULLSCREEN");
    if (state != "maximised" && state != "fullscreen" && state != "normal") return -1;
    SendNetWmState(c, screen, window, state == "maximised" ? 1 : 0, vertical, horizontal);
    SendNetWmState(c, screen, window, state == "fullscreen" ? 1 : 0, full, XCB_ATOM_NONE);
    xcb_flush(c);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::fputs("grabora-x-helper: cannot open the display\n", stderr);
        return 1;
    }
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (; screenNumber > 0 && screens.rem; --screenNumber) xcb_screen_next(&screens);
    const std::string mode = argv[1];
    int status = -1;
    if (mode == "hold-key" && argc == 4) {
        status = HoldKey(c, screens.data, uint16_t(std::strtoul(argv[2], nullptr, 0)),
                         uint32_t(std::strtoul(argv[3], nullptr, 0)));
    } else if (mode == "grab-input" && argc == 2) {
        status = TryGrabInput(c, screens.data);
    } else if (mode == "wm-state" && argc == 4) {
        status = SetWmState(c, screens.data, xcb_window_t(std::strtoul(argv[2], nullptr, 0)), argv[3]);
    } else if ((mode == "window" || mode == "panel") && argc == 7) {
        status = ShowWindow(c, screens.data, mode == "window", std::atoi(argv[2]), std::atoi(argv[3]),
                            std::atoi(argv[4]), std::atoi(argv[5]), uint32_t(std::strtoul(argv[6], nullptr, 16)));
    }
    xcb_disconnect(c);
    return status < 0 ? Usage() : status;
}
