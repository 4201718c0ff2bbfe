/*
 * Asks the X server about the window manager by the EWMH conventions, through xcb. Each helper
 * sends a request and then blocks for its reply, so every call is a round trip. Replies that xcb
 * allocates are held in unique_ptr with std::free, which frees them on every path.
 */
#include "support/xserver/WindowManagerState.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace kantibo::test {
namespace {

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
Owned<Reply> Own(Reply* reply) {
    return Owned<Reply>(reply, &std::free);
}

// only_if_exists is 0, so the atom is created when it is missing; when there is no reply, the
// result is XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* connection, const std::string& name) {
    auto reply = Own(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

xcb_window_t Root(xcb_connection_t* connection) {
    // Only the first screen's root is used.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// This asks for one 32-bit item, 4 bytes, and returns it as a window id; a wrong type or format,
// or an empty value, gives nothing.
std::optional<xcb_window_t> WindowProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    auto reply = Own(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32) return std::nullopt;
    if (xcb_get_property_value_length(reply.get()) < 4) return std::nullopt;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// A length of 0 fetches no data and only tells whether the property exists; a missing property
// replies with type NONE.
bool HasProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    auto reply = Own(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
    return reply && reply->type != XCB_ATOM_NONE;
}

}  // namespace

bool WindowManagerHasTakenScreen(xcb_connection_t* connection) {
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    if (check == XCB_ATOM_NONE) return false;
    const auto named = WindowProperty(connection, Root(connection), check);
    // If the root names window 0x400001, then 0x400001 must name itself; if that window is gone,
    // its reply is null, and the comparison fails.
    return named && WindowProperty(connection, *named, check) == named;
}

bool WindowManagerCaughtUp(xcb_connection_t* connection, std::chrono::milliseconds limit) {
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    const xcb_window_t root = Root(connection);
    // The probe is a 1x1 child of the root and is never mapped, so the window manager does not
    // frame it.
    const xcb_window_t probe = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_client_message_event_t ask;
    std::memset(&ask, 0, sizeof ask);
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = probe;
    ask.type = request;
    const auto end = std::chrono::steady_clock::now() + limit;
    bool answered = false;
    while (!answered && std::chrono::steady_clock::now() < end) {
        // Client messages sent to the root with these substructure masks are the way EWMH requests
        // reach the window manager.
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&ask));
        xcb_flush(connection);
        // The question is sent again every 250 ms, clipped to `end`; with a 600 ms limit it goes
        // out at 0, 250 and 500 ms, and the last wait stops at 600.
        const auto askAgain = std::min(end, std::chrono::steady_clock::now() + std::chrono::milliseconds(250));
        while (!(answered = HasProperty(connection, probe, extents)) && std::chrono::steady_clock::now() < askAgain)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The probe is destroyed whether or not an answer came, and the flush sends that request
    // before the return.
    xcb_destroy_window(connection, probe);
    xcb_flush(connection);
    return answered;
}

}  // namespace kantibo::test
