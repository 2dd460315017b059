#pragma once

#include "editing/ActivationDispatch.h"

#include <windows.h>

#include <functional>

namespace forms {

// Tells the core's activation dispatch everything the window messages say
// about the focus passing between the main window and the dialog; the
// dispatch runs the window's activation. The messages: the program's own show
// and close of the dialog, mouse presses into an inactive window, WM_ACTIVATE,
// and the modal boxes and minimizing in between, during which the focus moves
// as the system likes and comes back to where it was.
class ActivationFeed final
{
public:
    using Window = editing::ActivationDispatch::Window;

    void setWindows(HWND mainWindow, HWND dialog);
    void setHandlers(std::function<void()> mainActivated, std::function<void()> dialogActivated);

    // The program shows the main window, or shows the dialog (again): told
    // before the window shows.
    void mainShown();
    void dialogShown();
    // The dialog was hidden, by the program or by its title bar: told after.
    void dialogHidden();

    // A mouse press into window (WM_MOUSEACTIVATE), before the press is
    // handled. True when the activation it ran has a box to show: the press
    // is better dropped than delivered without its release (which would
    // leave the control under it holding the mouse).
    bool pressed(Window window);
    void activated(Window window);
    void interruptionBegins();
    void interruptionEnds();
    // Nothing runs any more: the program is ending.
    void stop() { m_dispatch.stop(); }

    // True while an activation runs; a box it asks for is put off and told.
    bool running() const { return m_dispatch.running(); }
    void boxDeferred() { m_dispatch.boxDeferred(); }

    HWND mainWindow() const { return m_mainWindow; }
    HWND dialog() const { return m_dialog; }
    // The window that had the focus last, to give it back to.
    HWND active() const;

private:
    editing::ActivationDispatch m_dispatch;
    HWND m_mainWindow = nullptr;
    HWND m_dialog = nullptr;
};

} // namespace forms
