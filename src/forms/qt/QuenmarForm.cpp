#include "QuenmarForm.h"

#include "ActivationFeed.h"
#include "Application.h"
#include "DesignedLayout.h"
#include "ErrorDisplay.h"
#include "GroupFrame.h"
#include "IndexSpinBox.h"
#include "PreviewTabBar.h"
#include "ScriptBuffer.h"
#include "ScriptFile.h"
#include "WindowFrame.h"
#include "addtab.h"
#include "editing/Application.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QCompleter>
#include <QFileDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <utility>

namespace {

// The save dialog's name field takes as many characters as a Windows path
// may have (MAX_PATH).
constexpr int MaxFileNameLength = 260;

// The save dialog shows on the screen of the program's active window,
// centred across it with a third of the free height above it and two
// thirds below.
void placeOnActiveScreen(QDialog *dialog, QWidget *mainWindow)
{
    const QWidget *active = QApplication::activeWindow() ? QApplication::activeWindow() : mainWindow;
    const QScreen *screen = QGuiApplication::screenAt(active->frameGeometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The place is that of the size the dialog shows at: its natural size the
    // first time, afterwards the size the user left it at.
    if (!dialog->testAttribute(Qt::WA_Resized))
        dialog->adjustSize();
    forms::placeFramed(dialog, screen->geometry(), forms::ShareAbove::Third);
}

// Enter accepts Qt's file dialog even while its name field's completion list
// is open; the list is a window of its own, would outlive the dialog and
// swallow the next click. It goes with the dialog.
void closeCompletionListsWhenDone(QDialog *dialog)
{
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog] {
        for (QCompleter *completer : dialog->findChildren<QCompleter *>()) {
            if (QAbstractItemView *list = completer->popup())
                list->hide();
        }
    });
}

QString qt(const std::string &text)
{
    return QString::fromStdString(text);
}

template<typename Control>
Control *named(Control *control, const char *name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

} // namespace

TForm1::TForm1()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vorlith Builder 1.0"));
    setFont(forms::windowFont());
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);

    TabControl1 = named(new forms::PreviewTabBar(this), "TabControl1");
    Button1 = named(new QPushButton(QStringLiteral("Добавить..."), this), "Button1");
    Button2 = named(new QPushButton(QStringLiteral("Удалить..."), this), "Button2");
    Memo1 = named(new QPlainTextEdit(this), "Memo1");
    GroupBox1 = named(new forms::GroupFrame(QStringLiteral("MMB script"), this), "GroupBox1");
    Button3 = named(new QPushButton(QStringLiteral("Скопировать"), this), "Button3");
    Button4 = named(new QPushButton(QStringLiteral("Сохранить как"), this), "Button4");
    SpinEdit1 = named(new forms::IndexSpinBox(this), "SpinEdit1");
    Label1 = named(new QLabel(QStringLiteral("Индекс вкладки:"), this), "Label1");
    Button5 = named(new QPushButton(QStringLiteral("Очистить"), this), "Button5");
    Button6 = named(new QPushButton(QStringLiteral("Изменить"), this), "Button6");
    Button7 = named(new QPushButton(QStringLiteral("Выделить"), this), "Button7");
    Button8 = named(new QPushButton(QStringLiteral("О программе"), this), "Button8");

    SpinEdit1->setText(QStringLiteral("0"));
    SpinEdit1->setAccessibleName(QStringLiteral("Индекс вкладки"));
    Memo1->setAccessibleName(QStringLiteral("MMB script"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Memo1->setTabChangesFocus(true);
    // The script lies on top of the frame, inside its border.
    Memo1->raise();

    layOutControls();

    setTabOrder(TabControl1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Memo1);
    setTabOrder(Memo1, Button3);
    setTabOrder(Button3, Button4);
    setTabOrder(Button4, SpinEdit1);
    setTabOrder(SpinEdit1, Button5);
    setTabOrder(Button5, Button6);
    setTabOrder(Button6, Button7);
    setTabOrder(Button7, Button8);

    Form2 = new TForm2(m_editor, this);
    m_activation = new forms::ActivationFeed(
        this, Form2, [this] { FormActivate(); }, [this] { Form2->FormActivate(); }, this);
    // The focus goes back to the main window at once: what the dialog
    // recorded is applied before its close returns.
    connect(Form2, &TForm2::closed, m_activation, &forms::ActivationFeed::dialogHidden);

    connect(TabControl1, &forms::PreviewTabBar::chosen, this, &TForm1::TabControl1Change);
    connect(SpinEdit1, &forms::IndexSpinBox::textChanged, this, &TForm1::SpinEdit1Change);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
}

TForm1::~TForm1()
{
    // The dialog must not hand anything to a main window that is going away.
    m_activation->stop();
    delete Form2;
}

void TForm1::layOutControls()
{
    forms::DesignedLayout layout(QSize(593, 267));
    layout.span(TabControl1, QRect(0, 0, 593, 33));
    layout.row({{Button1, QRect(8, 42, 75, 25)},
                {Button6, QRect(90, 42, 75, 25)},
                {Button2, QRect(171, 42, 75, 25)},
                {Button7, QRect(252, 42, 75, 25)},
                {Label1, QRect(358, 50, 86, 13)},
                {SpinEdit1, QRect(447, 42, 121, 22)}});
    layout.span(GroupBox1, QRect(7, 82, 577, 153));
    layout.span(Memo1, QRect(15, 98, 561, 129));
    layout.row({{Button3, QRect(8, 242, 75, 25)},
                {Button4, QRect(88, 242, 89, 25)},
                {Button5, QRect(184, 242, 75, 25)},
                {Button8, QRect(500, 242, 80, 25)}});
    // The window fits itself to its controls, so it never needs scroll bars.
    setFixedSize(layout.apply());
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shownBefore)
        return;
    m_shownBefore = true;

    // The framed window is centred on the primary screen. It is not mapped
    // yet, so it appears in its place.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        forms::placeFramed(this, screen->geometry(), forms::ShareAbove::Half);
    TabControl1->setFocus(Qt::ActiveWindowFocusReason);
    activateWindow();
    m_activation->mainShown();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Closing the main window ends the program at once: nothing is asked,
    // nothing saved, and the dialog goes with it.
    m_activation->stop();
    Form2->hide();
    event->accept();
    QCoreApplication::quit();
}

// Event handlers: each runs one operation.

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
    Memo1->selectAll();
    Memo1->copy();
}

QFileDialog *TForm1::saveDialog()
{
    // Made on first use: building a file dialog lists a folder and costs more
    // at start-up than all the other controls together.
    if (!SaveDialog1) {
        SaveDialog1 = named(new QFileDialog(this), "SaveDialog1");
        // Qt's own dialog, never one a desktop theme brings: the program
        // places it and limits its name field, which a theme's would not allow.
        SaveDialog1->setOption(QFileDialog::DontUseNativeDialog);
        SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
        SaveDialog1->setFileMode(QFileDialog::AnyFile);
        SaveDialog1->setNameFilter(QStringLiteral("Text files(*.txt)"));
        SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
        SaveDialog1->setWindowModality(Qt::ApplicationModal);
        if (auto *name = SaveDialog1->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setMaxLength(MaxFileNameLength);
        closeCompletionListsWhenDone(SaveDialog1);
    }
    return SaveDialog1;
}

void TForm1::SaveScriptAs()
{
    QString path;
    if (m_nextSaveFileName) {
        path = *std::exchange(m_nextSaveFileName, std::nullopt);
    } else {
        QFileDialog *dialog = saveDialog();
        dialog->selectFile(m_lastSaveFileName);
        placeOnActiveScreen(dialog, this);
        if (dialog->exec() != QDialog::Accepted)
            return;
        path = dialog->selectedFiles().value(0);
    }
    if (path.isEmpty())
        return;
    m_lastSaveFileName = path;
    forms::saveScript(path, forms::scriptText(*Memo1));
}

void TForm1::ClearScript()
{
    Memo1->clear();
}

void TForm1::ShowAbout()
{
    forms::showMessage(QString::fromUtf8(editing::AboutText), QString::fromUtf8(editing::AboutCaption));
}

// What the tab editing operations see of the windows.

void TForm1::appendTab(const std::string &caption)
{
    TabControl1->appendTab(qt(caption));
}

bool TForm1::setTabCaption(int index, const std::string &caption)
{
    return TabControl1->setCaption(index, qt(caption));
}

bool TForm1::deleteTab(int index)
{
    return TabControl1->deleteTab(index);
}

int TForm1::selectedTab() const
{
    return TabControl1->selected();
}

void TForm1::setSelectedTab(int index)
{
    TabControl1->select(index);
}

std::string TForm1::indexText() const
{
    return SpinEdit1->text().toStdString();
}

void TForm1::setIndexText(const std::string &text)
{
    SpinEdit1->setText(qt(text));
}

void TForm1::showDialog()
{
    Form2->showDialog();
    // Showing the dialog activates it even when it is active already, so its
    // captions follow the mode at once.
    m_activation->dialogShown();
}

void TForm1::closeDialog()
{
    Form2->closeDialog();
}

std::string TForm1::dialogText() const
{
    return Form2->text().toStdString();
}

void TForm1::appendScriptLine(const std::string &line)
{
    forms::appendScriptLine(*Memo1, qt(line));
}

void TForm1::warn(const std::string &text, const std::string &caption)
{
    forms::showMessage(qt(text), qt(caption));
}
