#include "ActivationRule.h"

#include <algorithm>

namespace editing {

namespace {

ActivationRule::Window other(ActivationRule::Window window)
{
    using Window = ActivationRule::Window;
    return window == Window::Main ? Window::Dialog : Window::Main;
}

} // namespace

ActivationRule::Passage ActivationRule::shown(Window window, Time now)
{
    if (m_stopped)
        return std::nullopt;
    m_active = window;
    expectEcho(window, now);
    return window;
}

ActivationRule::Passage ActivationRule::hidden(Window window, Time now)
{
    if (m_stopped || m_active != window)
        return std::nullopt;
    const Window receiver = other(window);
    expectEcho(receiver, now);
    return enter(receiver);
}

ActivationRule::Passage ActivationRule::pressed(Window window, Time now)
{
    if (m_stopped || m_interruptions > 0)
        return std::nullopt;
    // The user acts: whatever the program was giving back has arrived.
    m_givingBackUntil.reset();
    if (m_active == window)
        return std::nullopt;
    expectEcho(window, now);
    return enter(window);
}

ActivationRule::Passage ActivationRule::activated(Window window, Time now)
{
    if (m_stopped || m_interruptions > 0)
        return std::nullopt;
    if (consumeEcho(window, now)) {
        if (window == m_active)
            m_givingBackUntil.reset();
        return std::nullopt;
    }
    if (window == m_active) {
        m_givingBackUntil.reset();
        return std::nullopt;
    }
    if (m_givingBackUntil && now <= *m_givingBackUntil)
        return std::nullopt;
    m_givingBackUntil.reset();
    // A passage of the window system's own: what the program still expected
    // from it is stale now.
    m_echoes.clear();
    return enter(window);
}

void ActivationRule::interruptionBegins()
{
    ++m_interruptions;
}

void ActivationRule::interruptionEnds(Time now, Focus focus)
{
    if (m_interruptions == 0 || --m_interruptions > 0)
        return;
    // Echoes of passages taken before the interruption may still be on their
    // way: they are kept, to be recognised when they come.
    if (m_active && focus == Focus::ComingBack) {
        expectEcho(*m_active, now);
        m_givingBackUntil = now + EchoDelay;
    }
}

ActivationRule::Passage ActivationRule::enter(Window window)
{
    if (m_active == window)
        return std::nullopt;
    m_active = window;
    return window;
}

void ActivationRule::expectEcho(Window window, Time now)
{
    m_echoes.push_back({window, now + EchoDelay});
}

bool ActivationRule::consumeEcho(Window window, Time now)
{
    std::erase_if(m_echoes, [now](const Echo &echo) { return echo.deadline < now; });
    const auto echo = std::find_if(m_echoes.begin(), m_echoes.end(), [window](const Echo &e) { return e.window == window; });
    if (echo == m_echoes.end())
        return false;
    // Echoes come in the order of their passages: those before it are stale.
    m_echoes.erase(m_echoes.begin(), echo + 1);
    return true;
}

} // namespace editing
