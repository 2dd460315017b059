#include "ActivationFeed.h"

namespace forms {

namespace {

using editing::ActivationDispatch;

} // namespace

void ActivationFeed::setWindows(HWND mainWindow, HWND dialog)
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
    // Windows activates at once and reports it before SetActiveWindow
    // returns: the main window's activation has run when the dispatch hears
    // of the hide.
    SetActiveWindow(m_mainWindow);
    m_dispatch.hidden(Window::Dialog, ActivationDispatch::now());
}

bool ActivationFeed::pressed(Window window)
{
    return m_dispatch.pressed(window, ActivationDispatch::now());
}

void ActivationFeed::activated(Window window)
{
    m_dispatch.activated(window, ActivationDispatch::now());
}

void ActivationFeed::interruptionBegins()
{
    m_dispatch.interruptionBegins();
}

void ActivationFeed::interruptionEnds()
{
    // Windows gives the activation back to a box's owner while the box
    // closes, before MessageBoxW returns; an activation still to come is
    // the program's own request.
    const bool back = GetActiveWindow() == active();
    m_dispatch.interruptionEnds(ActivationDispatch::now(),
                                back ? ActivationDispatch::Focus::Back : ActivationDispatch::Focus::ComingBack);
}

HWND ActivationFeed::active() const
{
    const auto window = m_dispatch.active();
    if (!window)
        return nullptr;
    return *window == Window::Main ? m_mainWindow : m_dialog;
}

} // namespace forms
