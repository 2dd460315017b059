#pragma once

#include "BaseWindow.h"
#include "DesignedControls.h"
#include "FocusMemory.h"
#include "editing/TabEditor.h"

#include <string>

namespace forms {
class ActivationFeed;
}

// The tab text dialog: asks for the text of a new tab or the new text of an
// existing one. It is modeless and only records what the user confirmed; the
// main window applies it when the focus passes back into it.
class TForm2 final : public forms::BaseWindow<TForm2>
{
public:
    // The controls' ids, by which GetDlgItem finds them: the first one's,
    // then one more for each in the designed order.
    struct Id
    {
        enum : int { Edit1 = 201, GroupBox1, Button1, Button2 };
    };

    TForm2(editing::TabEditor &editor, forms::ActivationFeed &activation, HWND owner);

    // Shows the dialog (or brings it to the front) and activates it.
    void showDialog();
    // Hides the dialog and tells the activation feed, which passes the focus
    // to the main window; its text, place and captions stay for next time.
    void closeDialog();
    std::wstring text() const;

    // Runs each time the dialog becomes the program's active window.
    void FormActivate();

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    // It runs the handlers below by their names.
    friend class editing::HandlerMembers;

    void Button1Click();
    void Button2Click();
    // Runs the member function the designed table names.
    void run(editing::Handler handler);
    void onActivate(WPARAM state);
    void scaleTo(int dpi);
    void onDpiChanged(int dpi, const RECT &suggested);

    editing::TabEditor &m_editor;
    forms::ActivationFeed &m_activation;
    forms::DesignedControls m_controls;
    HWND Edit1 = nullptr;
    HWND GroupBox1 = nullptr;
    HWND Button1 = nullptr;
    HWND Button2 = nullptr;
    forms::FocusMemory m_focus{nullptr};
};
