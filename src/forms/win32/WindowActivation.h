#pragma once

#include "editing/ActivationRule.h"

#include <windows.h>

#include <functional>

namespace forms {

// Runs the two windows' activation once per passage of the focus between
// them. The window messages tell the core's rule what happens: the program's
// own show and close of the dialog, mouse presses into an inactive window,
// WM_ACTIVATE, and the modal boxes and minimizing in between, during which
// the focus moves as the system likes and comes back to where it was.
class WindowActivation final
{
public:
    using Window = editing::ActivationRule::Window;

    void setWindows(HWND mainWindow, HWND dialog);
    void setHandlers(std::function<void()> mainActivated, std::function<void()> dialogActivated);

    void shown(Window window);
    void hidden(Window window);
    // A mouse press into window (WM_MOUSEACTIVATE), before the press is
    // handled. True when the activation it ran has a box to show: the box
    // will take the rest of the click, and the press is better dropped than
    // delivered without its release (which would leave the control under
    // it holding the mouse).
    bool pressed(Window window);
    void activated(Window window);
    void interruptionBegins();
    void interruptionEnds();
    // Nothing runs any more: the program is ending.
    void stop() { m_rule.stop(); }

    // True while an activation runs. It runs inside the window system's
    // activation messages, where a modal loop must not start (under Wine
    // with a window manager such a box never closes): a box it shows waits
    // for the message loop, and is told here.
    bool running() const { return m_running; }
    void boxDeferred() { ++m_deferredBoxes; }

    HWND mainWindow() const { return m_mainWindow; }
    HWND dialog() const { return m_dialog; }
    // The window that had the focus last, to give it back to.
    HWND active() const;

private:
    void run(editing::ActivationRule::Passage passage);

    editing::ActivationRule m_rule;
    HWND m_mainWindow = nullptr;
    HWND m_dialog = nullptr;
    std::function<void()> m_mainActivated;
    std::function<void()> m_dialogActivated;
    bool m_running = false;
    int m_deferredBoxes = 0;
};

} // namespace forms
