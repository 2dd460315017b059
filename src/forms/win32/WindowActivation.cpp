/*
 * Feeds timestamped window events to the activation rule and runs the handler for whichever window
 * the rule answers with. Showing, hiding, pressing and activating all end in run(), which does
 * nothing on an empty answer. Interruptions only update the rule, and handlers and window handles
 * are to be set beforehand.
 */
#include "WindowActivation.h"

#include <chrono>

namespace forms {

namespace {

// A steady clock never steps back, so changing the system time cannot upset the intervals between
// events.
editing::ActivationRule::Time now()
{
    return std::chrono::duration_cast<editing::ActivationRule::Time>(
        std::chrono::steady_clock::now().time_since_epoch());
}

} // namespace

void WindowActivation::setWindows(HWND mainWindow, HWND dialog)
{
    m_mainWindow = mainWindow;
    m_dialog = dialog;
}

void WindowActivation::setHandlers(std::function<void()> mainActivated, std::function<void()> dialogActivated)
{
    m_mainActivated = std::move(mainActivated);
    m_dialogActivated = std::move(dialogActivated);
}

void WindowActivation::shown(Window window)
{
    run(m_rule.shown(window, now()));
}

void WindowActivation::hidden(Window window)
{
    run(m_rule.hidden(window, now()));
}

bool WindowActivation::pressed(Window window)
{
    // The handler may call boxDeferred() while it runs, so a changed count means this very press
    // led to a waiting box.
    const int deferredBoxes = m_deferredBoxes;
    run(m_rule.pressed(window, now()));
    return m_deferredBoxes != deferredBoxes;
}

void WindowActivation::activated(Window window)
{
    run(m_rule.activated(window, now()));
}

void WindowActivation::interruptionBegins()
{
    m_rule.interruptionBegins();
}

void WindowActivation::interruptionEnds()
{
    // Windows gives the activation back to a box's owner while the box
    // closes, before MessageBoxW returns; an activation still to come is
    // the program's own request.
    const bool back = GetActiveWindow() == active();
    // The comparison above uses the window the rule remembers, so it is made before the rule
    // learns that the interruption is over.
    m_rule.interruptionEnds(now(), back ? editing::ActivationRule::Focus::Back
                                        : editing::ActivationRule::Focus::ComingBack);
}

HWND WindowActivation::active() const
{
    const auto window = m_rule.active();
    if (!window)
        return nullptr;
    return *window == Window::Main ? m_mainWindow : m_dialog;
}

void WindowActivation::run(editing::ActivationRule::Passage passage)
{
    if (!passage)
        return;
    const auto &activation = *passage == Window::Main ? m_mainActivated : m_dialogActivated;
    if (!activation)
        return;
    // Set only around the handler, so that code called from it sees running() as true.
    m_running = true;
    activation();
    m_running = false;
}

} // namespace forms
