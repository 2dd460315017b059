#pragma once

#include "BaseWindow.h"
#include "DesignedControls.h"
#include "FocusMemory.h"
#include "SaveDialog.h"
#include "editing/SaveAs.h"
#include "editing/TabEditor.h"
#include "editing/Windows.h"

#include <commctrl.h>

#include <memory>
#include <optional>
#include <string>

class TForm2;

namespace forms {
class IndexSpinBox;
class PreviewTabBar;
} // namespace forms

// The main window: the preview tab strip, the index spin box and the script
// buffer, with the buttons that change the tabs and take the script out.
// It is also what the tab editing operations see of the two windows.
class TForm1 final : public forms::BaseWindow<TForm1>, public editing::Windows
{
public:
    // The controls' ids, by which GetDlgItem finds them: the first one's,
    // then one more for each in the designed order; the arrows last.
    struct Id
    {
        enum : int {
            TabControl1 = 101,
            Button1,
            Button2,
            Memo1,
            GroupBox1,
            Button3,
            Button4,
            SpinEdit1,
            Button5,
            Button6,
            Button7,
            Button8,
            Label1,
            SpinEdit1Arrows,
        };
    };

    // Makes the window, shows it centred and active, then makes the dialog.
    TForm1();
    ~TForm1() override;

    TForm2 &dialog() const { return *Form2; }

    // For tests: the next "Сохранить как" saves to path without asking.
    void setNextSaveFileName(const output::FileName &path) { SaveDialog1.setNextFileName(path); }

    // editing::Windows
    void appendTab(const std::string &caption) override;
    bool setTabCaption(int index, const std::string &caption) override;
    bool deleteTab(int index) override;
    int tabCount() const override;
    int selectedTab() const override;
    void setSelectedTab(int index) override;
    std::string indexText() const override;
    void setIndexText(const std::string &text) override;
    void showDialog() override;
    void closeDialog() override;
    std::string dialogText() const override;
    void appendScriptLine(const std::string &line) override;
    void warn(const std::string &text, const std::string &caption) override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    // It runs the handlers below by their names.
    friend class editing::HandlerMembers;

    void FormActivate();
    void TabControl1Change();
    void SpinEdit1Change();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();

    // The script output commands.
    void CopyScript();
    void SaveScriptAs();
    void ClearScript();
    void ShowAbout();

    void createControls();
    // Runs the member function the designed table names.
    void run(editing::Handler handler);
    void showAndMakeDialog();
    void scaleTo(int dpi);

    void onCommand(int id, UINT code);
    LRESULT onNotify(const NMHDR &notification);
    void onActivate(WPARAM state);
    void onClose();
    void onDpiChanged(int dpi, const RECT &suggested);

    editing::TabEditor m_editor{*this};
    editing::SaveAs m_saveAs;

    forms::DesignedControls m_controls;
    std::unique_ptr<forms::PreviewTabBar> TabControl1;
    HWND Button1 = nullptr;
    HWND Button2 = nullptr;
    HWND Memo1 = nullptr;
    HWND GroupBox1 = nullptr;
    HWND Button3 = nullptr;
    HWND Button4 = nullptr;
    std::unique_ptr<forms::IndexSpinBox> SpinEdit1;
    HWND Label1 = nullptr;
    HWND Button5 = nullptr;
    HWND Button6 = nullptr;
    HWND Button7 = nullptr;
    forms::SaveDialog SaveDialog1;
    HWND Button8 = nullptr;

    std::unique_ptr<TForm2> Form2;
    forms::FocusMemory m_focus{nullptr};
    SIZE m_frameSize{};
};
