/*
 * Runs the main window, linking its controls to the tab editing operations and the script
 * commands. A control's event arrives in run, which passes its handler to HandlerMembers; the
 * handler methods wrap their work in runHandler, so a failure ends in the error display and not in
 * Qt's event loop. The methods at the end are the other direction: they convert text between
 * std::string and QString and forward to the controls or the dialog. The activation feed drives
 * FormActivate for both windows and must be stopped before either goes away.
 */
#include "QuenmarForm.h"

#include "ActivationFeed.h"
#include "Application.h"
#include "DesignedControls.h"
#include "ErrorDisplay.h"
#include "IndexSpinBox.h"
#include "PreviewTabBar.h"
#include "SaveDialog.h"
#include "ScriptBuffer.h"
#include "ScriptFile.h"
#include "Text.h"
#include "WindowFrame.h"
#include "addtab.h"
#include "editing/DesignedWindows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QGuiApplication>

#include <memory>
#include <utility>

namespace {

using forms::qt;

const editing::DesignedWindow &Designed = editing::MainWindow;

} // namespace

TForm1::TForm1()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(qt(Designed.name));
    setWindowTitle(qt(Designed.caption));
    setFont(forms::windowFont());
    QPalette face = palette();
    // The window background takes the palette's button colour, and autoFillBackground below makes
    // Qt paint it.
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);

    createControls();

    // The order matters: the dialog's constructor takes a reference to the feed, and the feed can
    // be given its windows only once the dialog exists.
    m_activation = new forms::ActivationFeed(this);
    Form2 = new TForm2(m_editor, *m_activation, this);
    m_activation->setWindows(this, Form2);
    m_activation->setHandlers([this] { FormActivate(); }, [this] { Form2->FormActivate(); });
}

TForm1::~TForm1()
{
    // The dialog must not hand anything to a main window that is going away.
    m_activation->stop();
    // Deleted in the destructor's body, while m_editor, which the dialog was constructed with,
    // still exists.
    delete Form2;
}

void TForm1::createControls()
{
    const forms::DesignedControls made = forms::createControls(this, Designed);
    // get casts without a check, so each type named here must be the class createControls makes
    // for that control, and a name missing from the table is an error.
    TabControl1 = made.get<forms::PreviewTabBar>("TabControl1");
    Button1 = made.get<QPushButton>("Button1");
    Button2 = made.get<QPushButton>("Button2");
    Memo1 = made.get<QPlainTextEdit>("Memo1");
    GroupBox1 = made.get<QGroupBox>("GroupBox1");
    Button3 = made.get<QPushButton>("Button3");
    Button4 = made.get<QPushButton>("Button4");
    SpinEdit1 = made.get<forms::IndexSpinBox>("SpinEdit1");
    Label1 = made.get<QLabel>("Label1");
    Button5 = made.get<QPushButton>("Button5");
    Button6 = made.get<QPushButton>("Button6");
    Button7 = made.get<QPushButton>("Button7");
    Button8 = made.get<QPushButton>("Button8");
    // The window fits itself to its controls, so it never needs scroll bars.
    setFixedSize(forms::layOutControls(made));
    // Bound after the control members are set, since the handlers reach the controls through them.
    forms::bindHandlers(made, this, [this](editing::Handler handler) { run(handler); });
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events come again when the window is hidden and shown or restored; placing and first
    // focus must not be repeated then.
    if (m_shownBefore)
        return;
    m_shownBefore = true;

    // The framed window is centred on the primary screen. It is not mapped
    // yet, so it appears in its place.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        forms::placeFramed(this, screen->geometry(), editing::ShareAbove::Half);
    TabControl1->setFocus(Qt::ActiveWindowFocusReason);
    m_activation->mainShown();
    activateWindow();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Closing the main window ends the program at once: nothing is asked,
    // nothing saved, and the dialog goes with it.
    m_activation->stop();
    // Hidden after the feed is stopped, because hiding a window can pass activation to another
    // one.
    Form2->hide();
    event->accept();
    // quit only asks the event loop to end, so this handler still returns normally.
    QCoreApplication::quit();
}

// Event handlers: each runs one operation.

void TForm1::run(editing::Handler handler)
{
    editing::HandlerMembers::runOnMainWindow(*this, handler);
}

void TForm1::FormActivate()
{
    forms::runHandler([this] { m_editor.ApplyPending(); });
}

void TForm1::TabControl1Change()
{
    forms::runHandler([this] { m_editor.IndexFromTabs(); });
}

void TForm1::SpinEdit1Change()
{
    forms::runHandler([this] { m_editor.TabsFromIndex(); });
}

void TForm1::Button1Click()
{
    forms::runHandler([this] { m_editor.BeginAdd(); });
}

void TForm1::Button2Click()
{
    forms::runHandler([this] { m_editor.DeleteTab(); });
}

void TForm1::Button3Click()
{
    forms::runHandler([this] { CopyScript(); });
}

void TForm1::Button4Click()
{
    forms::runHandler([this] { SaveScriptAs(); });
}

void TForm1::Button5Click()
{
    forms::runHandler([this] { ClearScript(); });
}

void TForm1::Button6Click()
{
    forms::runHandler([this] { m_editor.BeginChange(); });
}

void TForm1::Button7Click()
{
    forms::runHandler([this] { m_editor.SelectTab(); });
}

void TForm1::Button8Click()
{
    forms::runHandler([this] { ShowAbout(); });
}

// The script output commands.

void TForm1::CopyScript()
{
    // copy takes only the selection, so everything is selected first and stays selected. With an
    // empty memo there is no selection and the clipboard keeps what it had.
    Memo1->selectAll();
    Memo1->copy();
}

void TForm1::setNextSaveFileName(const output::FileName &path)
{
    SaveDialog1.setNextFileName(path);
}

void TForm1::SaveScriptAs()
{
    m_saveAs.run(SaveDialog1, [this](const output::FileName &path) {
        // The memo is read when the callback runs, not when the command starts. An exception that
        // leaves run is caught by the runHandler in Button4Click.
        forms::saveScript(path, forms::scriptText(*Memo1));
    });
}

void TForm1::ClearScript()
{
    Memo1->clear();
}

void TForm1::ShowAbout()
{
    forms::showMessage(qt(editing::aboutText()), qt(editing::AboutCaption));
}

// What the tab editing operations see of the windows.

void TForm1::appendTab(const std::string &caption)
{
    // The first tab added to an empty strip becomes current, but the strip does not report that as
    // a choice.
    TabControl1->appendTab(qt(caption));
}

bool TForm1::setTabCaption(int index, const std::string &caption)
{
    return TabControl1->setCaption(index, qt(caption));
}

bool TForm1::deleteTab(int index)
{
    // Removing the current tab makes QTabBar pick another without chosen being raised, so a caller
    // that needs the new selection has to ask selectedTab.
    return TabControl1->deleteTab(index);
}

int TForm1::tabCount() const
{
    return TabControl1->count();
}

int TForm1::selectedTab() const
{
    return TabControl1->selected();
}

void TForm1::setSelectedTab(int index)
{
    // Selecting from code raises no chosen, so this cannot come back as TabControl1Change.
    TabControl1->select(index);
}

std::string TForm1::indexText() const
{
    // The text is passed on as it stands and may be empty or no number, so reading it as an index
    // is left to the caller.
    return forms::utf8(SpinEdit1->text());
}

void TForm1::setIndexText(const std::string &text)
{
    // Unlike a tab selected from code, a text that differs raises textChanged, as typing does.
    SpinEdit1->setText(qt(text));
}

void TForm1::showDialog()
{
    // The dialog's activation runs as it is shown, even when it is active
    // already, so its captions follow the mode at once.
    m_activation->dialogShown();
    Form2->showDialog();
}

void TForm1::closeDialog()
{
    Form2->closeDialog();
}

std::string TForm1::dialogText() const
{
    return forms::utf8(Form2->text());
}

void TForm1::appendScriptLine(const std::string &line)
{
    forms::appendScriptLine(*Memo1, qt(line));
}

void TForm1::warn(const std::string &text, const std::string &caption)
{
    // The box is modal, so the calling operation goes on only after the user has closed it.
    forms::showMessage(qt(text), qt(caption));
}
