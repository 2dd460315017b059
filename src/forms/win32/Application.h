#pragma once

#include "BaseWindow.h"
#include "Handles.h"
#include "ActivationFeed.h"

#include <exception>
#include <map>
#include <string>
#include <vector>

namespace forms {

// Sent to a top-level window for Alt with a character that no control of it
// took as its mnemonic; a window that takes it returns TRUE.
constexpr UINT MnemonicMessage = WM_APP + 2;

// The application: its title, its one task-bar button, the windows' font,
// the modal scope of boxes and dialogs, and the event loop.
//
// The two windows are tool windows, which have no task-bar button of their
// own. The button belongs to a window of the application's, never seen
// otherwise, which owns both: minimizing it hides them and restoring it
// brings them back as they were.
class Application final : public BaseWindow<Application>
{
public:
    Application();
    ~Application();

    static Application &instance();

    // The executable's file name, cut at its first "." ("Quenmar").
    const std::wstring &title() const { return m_title; }
    // "MS Sans Serif" at 8 points, or what the system puts in its place, for
    // a window at dpi dots per inch; made once for each scale.
    HFONT font(int dpi);
    ActivationFeed &activation() { return m_activation; }

    // A box an activation asked for: it shows from the event loop, once the
    // activation message has returned (see ErrorDisplay).
    void showLater(std::wstring text, std::wstring caption, UINT icon);

    // Runs something modal that takes the window to own it (a message box,
    // the save dialog): the program's other windows are disabled, and the
    // focus that moves meanwhile is no passage between the two windows.
    template<typename Modal>
    auto modal(Modal &&show)
    {
        ModalScope scope(*this);
        return show(scope.owner());
    }

    void minimize();
    void restore();

    // Honours the show request the program was started with and runs the
    // event loop until the main window closes.
    int run(int showCommand);

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    class ModalScope final
    {
    public:
        explicit ModalScope(Application &application);
        ~ModalScope();
        HWND owner() const { return m_owner; }

    private:
        Application &m_application;
        HWND m_owner = nullptr;
        std::vector<HWND> m_disabled;
    };

    bool isDialogMessage(MSG &message) const;
    void giveFocusBack();
    void showDeferredBox();

    struct Box
    {
        std::wstring text;
        std::wstring caption;
        UINT icon = 0;
    };

    std::wstring m_title;
    std::map<int, UniqueFont> m_fonts;
    ActivationFeed m_activation;
    std::vector<Box> m_deferredBoxes;
    std::vector<HWND> m_hiddenByMinimize;
    HWND m_activeBeforeMinimize = nullptr;
};

// Tells why the program could not make its windows, when it cannot start.
void showStartUpFailure(const std::exception &error);

} // namespace forms
