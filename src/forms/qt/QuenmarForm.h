#pragma once

#include "SaveDialog.h"
#include "editing/DesignedWindows.h"
#include "editing/SaveAs.h"
#include "editing/TabEditor.h"
#include "editing/Windows.h"

#include <QWidget>


class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TForm2;

namespace forms {
class ActivationFeed;
class IndexSpinBox;
class PreviewTabBar;
} // namespace forms

// The main window: the preview tab strip, the index spin box and the script
// buffer, with the buttons that change the tabs and take the script out.
// It is also what the tab editing operations see of the two windows.
class TForm1 final : public QWidget, public editing::Windows
{
    Q_OBJECT

public:
    TForm1();
    ~TForm1() override;

    // For tests: the next "Сохранить как" saves to path without asking.
    void setNextSaveFileName(const output::FileName &path);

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

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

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


    editing::TabEditor m_editor{*this};
    editing::SaveAs m_saveAs;

    forms::PreviewTabBar *TabControl1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;
    forms::IndexSpinBox *SpinEdit1 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *Button5 = nullptr;
    QPushButton *Button6 = nullptr;
    QPushButton *Button7 = nullptr;
    forms::SaveDialog SaveDialog1{this};
    QPushButton *Button8 = nullptr;

    TForm2 *Form2 = nullptr;
    forms::ActivationFeed *m_activation = nullptr;

    bool m_shownBefore = false;
};
