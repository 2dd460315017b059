#include "WindowActivation.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace forms {

WindowActivation::WindowActivation(QWidget *mainWindow, QWidget *dialog, QObject *parent)
    : QObject(parent)
    , m_mainWindow(mainWindow)
    , m_dialog(dialog)
{
    qApp->installEventFilter(this);
}

void WindowActivation::setActivationHandlers(std::function<void()> mainActivated,
                                             std::function<void()> dialogActivated)
{
    m_mainActivated = std::move(mainActivated);
    m_dialogActivated = std::move(dialogActivated);
}

void WindowActivation::enter(QWidget *window, Passage passage)
{
    if (m_stopped || (window == m_active && passage == OnlyIfInactive))
        return;
    m_active = window;
    const auto &activated = window == m_mainWindow ? m_mainActivated : m_dialogActivated;
    if (activated)
        activated();
}

bool WindowActivation::eventFilter(QObject *watched, QEvent *event)
{
    // A press reaches the filter before the control under the mouse, so the
    // window is activated before a click on one of its buttons is handled,
    // just as the platform does it. Presses on a window that a modal box
    // blocks never get here.
    //
    // The window system's own activation events are no guide: they come late
    // or not at all, and Qt sends one when a message box closes, which is no
    // passage.
    if (event->type() == QEvent::MouseButtonPress) {
        if (auto *widget = qobject_cast<QWidget *>(watched)) {
            QWidget *window = widget->window();
            if ((window == m_mainWindow || window == m_dialog) && window->isVisible())
                enter(window);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace forms
