/*
 * Passes window events with their times to m_rule and runs the handler of the window whose
 * activation the rule lets through. An event that yields no passage runs nothing.
 */
#include "ActivationDispatch.h"

#include <chrono>

namespace editing {

ActivationDispatch::Time ActivationDispatch::now()
{
    return std::chrono::duration_cast<Time>(std::chrono::steady_clock::now().time_since_epoch());
}

void ActivationDispatch::setHandlers(std::function<void()> mainActivated, std::function<void()> dialogActivated)
{
    m_mainActivated = std::move(mainActivated);
    m_dialogActivated = std::move(dialogActivated);
}

void ActivationDispatch::shown(Window window, Time now)
{
    run(m_rule.shown(window, now));
}

void ActivationDispatch::hidden(Window window, Time now, const std::function<void(Window)> &giveFocus)
{
    const ActivationRule::Passage passage = m_rule.hidden(window, now);
    // Focus moves first, so the handler runs after the window has been offered it.
    if (passage && giveFocus)
        giveFocus(*passage);
    run(passage);
}

bool ActivationDispatch::pressed(Window window, Time now)
{
    // Counts are compared because a handler may begin and end an interruption before run returns:
    // 3 before and 4 after still gives true. interruptionEnds leaves the count alone for this.
    const int begun = m_interruptionsBegun;
    const int deferred = m_boxesDeferred;
    run(m_rule.pressed(window, now));
    return m_interruptionsBegun != begun || m_boxesDeferred != deferred;
}

void ActivationDispatch::activated(Window window, Time now)
{
    run(m_rule.activated(window, now));
}

void ActivationDispatch::interruptionBegins()
{
    ++m_interruptionsBegun;
    m_rule.interruptionBegins();
}

void ActivationDispatch::interruptionEnds(Time now, Focus focus)
{
    m_rule.interruptionEnds(now, focus);
}

void ActivationDispatch::run(ActivationRule::Passage passage)
{
    if (!passage)
        return;
    const auto &activation = *passage == Window::Main ? m_mainActivated : m_dialogActivated;
    // Calling an empty std::function would throw, so a window without a handler is skipped.
    if (!activation)
        return;
    // Cleared however the activation ends.
    struct Running
    {
        bool &flag;
        ~Running() { flag = false; }
    };
    m_running = true;
    // The destructor resets the flag even when the handler throws.
    const Running running{m_running};
    activation();
}

} // namespace editing
