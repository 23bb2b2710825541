#include "ui/WindowFrame.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <memory>

#ifdef OQ_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace oq::ui {

namespace {

QMargins PlatformFrame(const QWidget *window)
{
    return window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
}

#ifdef OQ_HAVE_XCB
xcb_connection_t *Connection()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};

xcb_atom_t FrameExtentsAtom(xcb_connection_t *connection)
{
    static xcb_atom_t atom = XCB_ATOM_NONE;
    if (atom == XCB_ATOM_NONE) {
        constexpr char name[] = "_NET_FRAME_EXTENTS";
        const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr));
        if (reply)
            atom = reply->atom;
    }
    return atom;
}
#endif

} // namespace

QMargins WindowManagerFrame(const QWidget *window)
{
#ifdef OQ_HAVE_XCB
    if (xcb_connection_t *connection = Connection(); connection && window->windowHandle()) {
        const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 0, static_cast<xcb_window_t>(window->winId()),
                                                    FrameExtentsAtom(connection), XCB_ATOM_CARDINAL, 0, 4),
                                   nullptr));
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 16) {
            const auto *extents = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
            // left, right, top, bottom
            return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]), static_cast<int>(extents[1]),
                            static_cast<int>(extents[3]));
        }
    }
#endif
    return PlatformFrame(window);
}

bool IsFrameChange(const QWidget *window, const QByteArray &eventType, const void *message)
{
#ifdef OQ_HAVE_XCB
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *property = static_cast<const xcb_property_notify_event_t *>(message);
    xcb_connection_t *connection = Connection();
    return connection && property->window == static_cast<xcb_window_t>(window->winId()) &&
           property->atom == FrameExtentsAtom(connection);
#else
    Q_UNUSED(window);
    Q_UNUSED(eventType);
    Q_UNUSED(message);
    return false;
#endif
}

} // namespace oq::ui
