#include "WindowFrame.h"

#include <QGuiApplication>
#include <QRect>
#include <QWidget>

#include <algorithm>

#if QT_CONFIG(xcb)
#include <QDeadlineTimer>
#include <QThread>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>
#endif

namespace forms {

namespace {

QMargins knownFrameMargins(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

#if QT_CONFIG(xcb)

// How long a window manager that promises to tell the frame gets to do so.
constexpr int AnswerTimeoutMs = 250;

template<typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

template<typename Reply>
XcbReply<Reply> owned(Reply *reply)
{
    return XcbReply<Reply>(reply, &std::free);
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const auto reply = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, static_cast<uint16_t>(qstrlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a window's property, empty when it has none.
std::vector<uint32_t> property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    const auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, false, window, name, type, 0, 1024), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    return std::vector<uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

// Whether a running window manager says it answers frame requests. Its
// check window names itself; a _NET_SUPPORTED left behind by one that has
// gone is not taken at its word.
bool windowManagerTellsFrames(xcb_connection_t *connection, xcb_window_t root)
{
    const xcb_atom_t check = atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const auto checkWindow = property(connection, root, check, XCB_ATOM_WINDOW);
    if (checkWindow.size() != 1 || property(connection, checkWindow[0], check, XCB_ATOM_WINDOW) != checkWindow)
        return false;
    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const auto supported = property(connection, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), request) != supported.end();
}

std::optional<QMargins> askWindowManager(xcb_connection_t *connection, xcb_window_t window)
{
    const auto tree = owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree || !windowManagerTellsFrames(connection, tree->root))
        return std::nullopt;

    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    xcb_delete_property(connection, window, extents);
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(connection, false, tree->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(connection);

    // Qt's own event thread takes the property's change notice, so the
    // answer is looked for rather than waited on.
    const QDeadlineTimer deadline(AnswerTimeoutMs);
    do {
        const auto values = property(connection, window, extents, XCB_ATOM_CARDINAL);
        if (values.size() == 4)
            return QMargins(int(values[0]), int(values[2]), int(values[1]), int(values[3]));
        QThread::msleep(2);
    } while (!deadline.hasExpired());
    return std::nullopt;
}

#endif

} // namespace

QMargins expectedFrameMargins(QWidget *window)
{
    // Some platforms know the frame as soon as the native window exists.
    window->winId();
#if QT_CONFIG(xcb)
    // The offscreen platform answers as X11 too, without a connection.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && x11->connection()) {
        if (const auto margins = askWindowManager(x11->connection(), xcb_window_t(window->winId()))) {
            // The window manager counts device pixels, the window logical ones.
            const qreal ratio = window->devicePixelRatioF();
            return QMargins(qRound(margins->left() / ratio), qRound(margins->top() / ratio),
                            qRound(margins->right() / ratio), qRound(margins->bottom() / ratio));
        }
    }
#endif
    return knownFrameMargins(window);
}

void placeFramed(QWidget *window, const QRect &screen, editing::ShareAbove above)
{
    const QMargins frame = expectedFrameMargins(window);
    const QSize framed = window->size().grownBy(frame);
    const editing::Point place =
        editing::placeOnScreen({screen.left(), screen.top(), screen.width(), screen.height()},
                               {framed.width(), framed.height()}, above);
    const QPoint frameTopLeft(place.x, place.y);
    // Placed by its client area: Qt may not know the frame before the window
    // manager has drawn it. Moving it also keeps a dialog from re-centring
    // itself over its parent when it shows.
    window->setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), window->size()));
}

} // namespace forms
