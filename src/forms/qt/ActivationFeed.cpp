#include "ActivationFeed.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace forms {

ActivationFeed::ActivationFeed(QWidget *mainWindow, QWidget *dialog, std::function<void()> mainActivated,
                               std::function<void()> dialogActivated, QObject *parent)
    : QObject(parent)
    , m_mainWindow(mainWindow)
    , m_dialog(dialog)
    , m_mainActivated(std::move(mainActivated))
    , m_dialogActivated(std::move(dialogActivated))
{
    m_clock.start();
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &ActivationFeed::focusWindowChanged);
}

void ActivationFeed::mainShown()
{
    run(m_rule.shown(Window::Main, now()));
}

void ActivationFeed::dialogShown()
{
    run(m_rule.shown(Window::Dialog, now()));
}

void ActivationFeed::dialogHidden()
{
    const editing::ActivationRule::Passage passage = m_rule.hidden(Window::Dialog, now());
    // Without a window manager nothing takes the focus when a window hides,
    // and with one it comes after the close has returned: the main window
    // asks for it now and is activated at once.
    if (passage)
        m_mainWindow->activateWindow();
    run(passage);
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
        if (const auto window = windowOf(watched))
            return pressed(*window);
        break;
    case QEvent::Show:
    case QEvent::Hide: {
        auto *window = qobject_cast<QWidget *>(watched);
        if (!window || !window->isWindow() || window == m_mainWindow || window == m_dialog || event->spontaneous())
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
    if (object == m_mainWindow->windowHandle())
        return Window::Main;
    if (object == m_dialog->windowHandle())
        return Window::Dialog;
    return std::nullopt;
}

void ActivationFeed::focusWindowChanged(QWindow *focus)
{
    if (const auto window = windowOf(focus))
        run(m_rule.activated(*window, now()));
}

bool ActivationFeed::pressed(Window window)
{
    const int boxesBefore = m_boxesShown;
    run(m_rule.pressed(window, now()));
    // A box that came and went while the window was being activated took the
    // rest of the press: the control under the mouse must not see a press
    // whose release went to the box (a button would stay down, a spin arrow
    // would go on repeating).
    return m_boxesShown != boxesBefore;
}

void ActivationFeed::modalShown(QWidget *box)
{
    if (m_boxes.contains(box))
        return;
    m_boxes.append(box);
    ++m_boxesShown;
    connect(box, &QObject::destroyed, this, [this, box] { modalHidden(box); });
    m_rule.interruptionBegins();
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
        m_rule.interruptionBegins();
    else
        interruptionEnds();
}

void ActivationFeed::interruptionEnds()
{
    m_rule.interruptionEnds(now(), editing::ActivationRule::Focus::ComingBack);
    if (m_rule.interrupted())
        return;
    const auto active = m_rule.active();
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

void ActivationFeed::run(editing::ActivationRule::Passage passage)
{
    if (!passage)
        return;
    const auto &activated = *passage == Window::Main ? m_mainActivated : m_dialogActivated;
    if (activated)
        activated();
}

editing::ActivationRule::Time ActivationFeed::now() const
{
    return editing::ActivationRule::Time(m_clock.elapsed());
}

} // namespace forms
