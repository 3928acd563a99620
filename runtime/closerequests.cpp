#include "closerequests.h"

#include "services.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace vb {

namespace {

xcb_atom_t Atom(xcb_connection_t *connection, const char *name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, false, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The program's client leader, which Qt names on each of its windows.
xcb_window_t ClientLeader(xcb_connection_t *connection, xcb_window_t window) {
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, false, window, Atom(connection, "WM_CLIENT_LEADER"), XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    xcb_window_t leader = XCB_WINDOW_NONE;
    if (reply && reply->type == XCB_ATOM_WINDOW && reply->format == 32 &&
        xcb_get_property_value_length(reply) == sizeof leader)
        leader = *static_cast<const xcb_window_t *>(xcb_get_property_value(reply));
    std::free(reply);
    return leader;
}

class CloseRequests : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *client = static_cast<const xcb_client_message_event_t *>(message);
        if (client->format != 32)
            return false;
        // Qt handles requests for its own windows.
        const QWindow *form = nullptr;
        for (const QWindow *window : QGuiApplication::allWindows()) {
            if (!window->handle())
                continue;
            if (window->winId() == client->window)
                return false;
            if (!form && !window->transientParent())
                form = window;
        }
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!form || !x11)
            return false;
        // Of the others, only the client leader stands for the program: a
        // request for a window just gone, such as a message box closed
        // twice, ends nothing. Looked up only now: no round trip to the X
        // server at start-up.
        xcb_connection_t *connection = x11->connection();
        if (client->type != Atom(connection, "WM_PROTOCOLS") ||
            client->data.data32[0] != Atom(connection, "WM_DELETE_WINDOW") ||
            client->window != ClientLeader(connection, xcb_window_t(form->winId())))
            return false;
        vbaEnd();
        return true;
    }
};

} // namespace

void EndOnCloseOfProgramWindows() {
    if (!qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return;
    static CloseRequests filter;
    qGuiApp->installNativeEventFilter(&filter);
}

} // namespace vb
