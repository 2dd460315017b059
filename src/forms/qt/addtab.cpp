#include "addtab.h"

#include "ActivationFeed.h"
#include "Application.h"
#include "DesignedControls.h"
#include "ErrorDisplay.h"
#include "Text.h"
#include "editing/DesignedWindows.h"
#include "editing/TabEditor.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using forms::qt;

const editing::DesignedWindow &Designed = editing::TabTextDialog;

} // namespace

TForm2::TForm2(editing::TabEditor &editor, forms::ActivationFeed &activation, QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_editor(editor)
    , m_activation(activation)
{
    setObjectName(qt(Designed.name));
    setWindowTitle(qt(Designed.caption));
    setFont(forms::windowFont());
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);

    const forms::DesignedControls made = forms::createControls(this, Designed);
    Edit1 = made.get<QLineEdit>("Edit1");
    GroupBox1 = made.get<QGroupBox>("GroupBox1");
    Button1 = made.get<QPushButton>("Button1");
    Button2 = made.get<QPushButton>("Button2");

    // Room for the wider of the two captions the confirming button takes.
    const QString add = qt(editing::AddCaption);
    const QString change = qt(editing::ChangeCaption);
    Button1->setText(fontMetrics().horizontalAdvance(change) > fontMetrics().horizontalAdvance(add) ? change : add);
    setFixedSize(forms::layOutControls(made));
    Button1->setText(add);
    forms::bindHandlers(made, this, [this](editing::Handler handler) { run(handler); });
}

void TForm2::showDialog()
{
    if (!m_shownBefore)
        move(Designed.left, Designed.top);
    show();
    raise();
    activateWindow();
    if (!m_shownBefore) {
        // Its activation ran before it had a focus to select in.
        Edit1->setFocus(Qt::ActiveWindowFocusReason);
        Edit1->selectAll();
        m_shownBefore = true;
    }
}

void TForm2::closeDialog()
{
    // Only hidden: Qt's close would also destroy the native window, and with
    // it the place the window manager gave it.
    hide();
    m_activation.dialogHidden();
}

QString TForm2::text() const
{
    return Edit1->text();
}

void TForm2::FormActivate()
{
    const QString caption = qt(m_editor.dialogCaption());
    setWindowTitle(caption);
    Button1->setText(caption);
    if (focusWidget() == Edit1)
        Edit1->selectAll();
}

void TForm2::closeEvent(QCloseEvent *event)
{
    // The title bar's close button hides the dialog the same way.
    event->ignore();
    closeDialog();
}

void TForm2::run(editing::Handler handler)
{
    editing::HandlerMembers::runOnTabTextDialog(*this, handler);
}

void TForm2::Button1Click()
{
    forms::runHandler([this] { m_editor.ConfirmText(); });
}

void TForm2::Button2Click()
{
    forms::runHandler([this] { m_editor.CancelText(); });
}
