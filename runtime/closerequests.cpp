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

class CloseRequests : public QAbstractNativeEventFilter {
public:
    explicit CloseRequests(xcb_connection_t *connection) : connection_(connection) {}

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *client = static_cast<const xcb_client_message_event_t *>(message);
        if (client->format != 32 || OfQt(client->window))
            return false;
        // Looked up only now: no round trip to the X server at start-up.
        if (protocols_ == XCB_ATOM_NONE) {
            protocols_ = Atom(connection_, "WM_PROTOCOLS");
            deleteWindow_ = Atom(connection_, "WM_DELETE_WINDOW");
        }
        if (client->type != protocols_ || client->data.data32[0] != deleteWindow_)
            return false;
        vbaEnd();
        return true;
    }

private:
    // Qt hands a close request for one of its own windows to that window.
    static bool OfQt(xcb_window_t id) {
        for (const QWindow *window : QGuiApplication::allWindows())
            if (window->handle() && window->winId() == id)
                return true;
        return false;
    }

    xcb_connection_t *connection_;
    xcb_atom_t protocols_ = XCB_ATOM_NONE;
    xcb_atom_t deleteWindow_ = XCB_ATOM_NONE;
};

} // namespace

void EndOnCloseOfProgramWindows() {
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    static CloseRequests filter(x11->connection());
    qGuiApp->installNativeEventFilter(&filter);
}

} // namespace vb
