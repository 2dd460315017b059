#pragma once

#include "BaseWindow.h"
#include "Handles.h"
#include "WindowActivation.h"

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

// Sent to a top-level window for Alt with a character that no control of it
// took as its mnemonic; a window that takes it returns TRUE.
constexpr UINT MnemonicMessage = WM_APP + 2;

// The application: its title, its one task-bar button, the font both windows
// share, the message boxes, and the event loop.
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
    // "MS Sans Serif" at 8 points, or what the system puts in its place.
    HFONT font() const { return m_font.get(); }
    WindowActivation &activation() { return m_activation; }

    // The program's own message box: one OK button, owned by the active
    // window, all the program's windows disabled while it shows. Asked for
    // by an activation, it shows once the activation message has returned.
    void showMessage(std::wstring_view text, std::wstring_view caption, UINT icon = 0);
    // The one error display: the message with its full stop, the application
    // title as caption, the stop icon.
    void showError(std::string_view message);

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
    UniqueFont m_font;
    WindowActivation m_activation;
    std::vector<Box> m_deferredBoxes;
    std::vector<HWND> m_hiddenByMinimize;
    HWND m_activeBeforeMinimize = nullptr;
};

// Tells why the program could not make its windows, when it cannot start.
void showStartUpFailure(const std::exception &error);

// Runs one event handler. Whatever it throws ends in the error display, and
// the program goes on.
template<typename Handler>
void runHandler(Handler &&handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        Application::instance().showError(error.what());
    }
}

} // namespace forms
