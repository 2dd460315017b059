#include "ActivationFeed.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace forms {

namespace {

using editing::ActivationDispatch;

} // namespace

ActivationFeed::ActivationFeed(QObject *parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &ActivationFeed::focusWindowChanged);
}

void ActivationFeed::setWindows(QWidget *mainWindow, QWidget *dialog)
{
    m_mainWindow = mainWindow;
    m_dialog = dialog;
}

void ActivationFeed::setHandlers(std::function<void()> mainActivated, std::function<void()> dialogActivated)
{
    m_dispatch.setHandlers(std::move(mainActivated), std::move(dialogActivated));
}

void ActivationFeed::mainShown()
{
    m_dispatch.shown(Window::Main, ActivationDispatch::now());
}

void ActivationFeed::dialogShown()
{
    m_dispatch.shown(Window::Dialog, ActivationDispatch::now());
}

void ActivationFeed::dialogHidden()
{
    // Without a window manager nothing takes the focus when a window hides,
    // and with one it comes after the close has returned: the main window
    // asks for it now and is activated at once.
    m_dispatch.hidden(Window::Dialog, ActivationDispatch::now(),
                      [this](Window window) { widget(window)->activateWindow(); });
}

bool ActivationFeed::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A press from the window system reaches the window before Qt hands
        // it to the control under the mouse, so the window is activated
        // first, as the platform does it; one sent to a control directly is
        // seen there, before the control. Presses on a window that a modal box
        // blocks never come here.
        // A box that came and went while the window was being activated
        // took the rest of the press.
        if (const auto window = windowOf(watched))
            return m_dispatch.pressed(*window, ActivationDispatch::now());
        break;
    case QEvent::Show:
    case QEvent::Hide: {
        auto *window = qobject_cast<QWidget *>(watched);
        if (!window || !window->isWindow() || !m_mainWindow || window == m_mainWindow || window == m_dialog || event->spontaneous())
            break;
        if (event->type() == QEvent::Show && window->isModal())
            modalShown(window);
        else if (event->type() == QEvent::Hide)
            modalHidden(window);
        break;
    }
    case QEvent::WindowStateChange:
        if (watched == m_mainWindow)
            minimizedChanged(m_mainWindow->isMinimized());
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

std::optional<ActivationFeed::Window> ActivationFeed::windowOf(QObject *object) const
{
    if (auto *widget = qobject_cast<QWidget *>(object))
        object = widget->window()->windowHandle();
    if (!object)
        return std::nullopt;
    if (m_mainWindow && object == m_mainWindow->windowHandle())
        return Window::Main;
    if (m_dialog && object == m_dialog->windowHandle())
        return Window::Dialog;
    return std::nullopt;
}

void ActivationFeed::focusWindowChanged(QWindow *focus)
{
    if (const auto window = windowOf(focus))
        m_dispatch.activated(*window, ActivationDispatch::now());
}

void ActivationFeed::modalShown(QWidget *box)
{
    if (m_boxes.contains(box))
        return;
    m_boxes.append(box);
    connect(box, &QObject::destroyed, this, [this, box] { modalHidden(box); });
    m_dispatch.interruptionBegins();
}

void ActivationFeed::modalHidden(QObject *box)
{
    if (m_boxes.removeAll(box) == 0)
        return;
    disconnect(box, &QObject::destroyed, this, nullptr);
    interruptionEnds();
}

void ActivationFeed::minimizedChanged(bool minimized)
{
    if (minimized == m_minimized)
        return;
    m_minimized = minimized;
    if (minimized)
        m_dispatch.interruptionBegins();
    else
        interruptionEnds();
}

void ActivationFeed::interruptionEnds()
{
    m_dispatch.interruptionEnds(ActivationDispatch::now(), ActivationDispatch::Focus::ComingBack);
    if (m_dispatch.interrupted()) {
        // A box over another modal window, the save dialog, gives the focus
        // back to that window.
        if (auto *under = m_boxes.isEmpty() ? nullptr : qobject_cast<QWidget *>(m_boxes.last())) {
            QTimer::singleShot(0, under, [under] {
                if (under->isVisible())
                    under->activateWindow();
            });
        }
        return;
    }
    const auto active = m_dispatch.active();
    if (!active)
        return;
    // The window that had the focus gets it back, and with it the control
    // that had it. Left alone, an X server without a window manager gives
    // the focus to the root window, and a window manager may pick the other
    // window.
    QWidget *window = widget(*active);
    // Asked once the box has gone: asked while it is going, a window manager
    // takes the request for one made from the box, and may refuse it.
    QTimer::singleShot(0, window, [window] {
        if (window->isVisible())
            window->activateWindow();
    });
}

} // namespace forms
