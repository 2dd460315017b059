#pragma once

#include "ActivationRule.h"

#include <functional>

namespace editing {

// What a passage of the focus runs: the main window's activation or the
// dialog's. Each front end tells it what its window system reports, through
// the rule's words, and does only what its toolkit needs besides.
class ActivationDispatch final
{
public:
    using Window = ActivationRule::Window;
    using Time = ActivationRule::Time;
    using Focus = ActivationRule::Focus;

    // The time the front ends stamp what they report with: a steady clock,
    // in the rule's unit. Tests pass times of their own.
    static Time now();

    void setHandlers(std::function<void()> mainActivated, std::function<void()> dialogActivated);

    void shown(Window window, Time now);
    // The program hid window: the focus passes into the other one at once.
    // giveFocus, where given, asks the window system for that before its
    // activation runs.
    void hidden(Window window, Time now, const std::function<void(Window)> &giveFocus = {});
    // A mouse press into window, before the press is handled. True when the
    // activation it ran showed a modal box, or put one off: the box takes the
    // rest of the press, and a control must not see a press whose release
    // went to the box (a button would stay down, a spin arrow would go on
    // repeating).
    bool pressed(Window window, Time now);
    void activated(Window window, Time now);

    // A modal box or the program minimized; see ActivationRule.
    void interruptionBegins();
    void interruptionEnds(Time now, Focus focus);

    std::optional<Window> active() const { return m_rule.active(); }
    bool interrupted() const { return m_rule.interrupted(); }
    // Nothing runs any more: the program is ending.
    void stop() { m_rule.stop(); }

    // True while an activation runs. A front end whose window system must not
    // start a modal box there puts the box off until the activation is over,
    // and tells it here, so that the press that ran it still counts as taken.
    bool running() const { return m_running; }
    void boxDeferred() { ++m_boxesDeferred; }

private:
    void run(ActivationRule::Passage passage);

    ActivationRule m_rule;
    std::function<void()> m_mainActivated;
    std::function<void()> m_dialogActivated;
    int m_interruptionsBegun = 0;
    int m_boxesDeferred = 0;
    bool m_running = false;
};

} // namespace editing
