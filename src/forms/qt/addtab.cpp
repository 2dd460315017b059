#include "addtab.h"

#include "Application.h"
#include "DesignedLayout.h"
#include "ErrorDisplay.h"
#include "GroupFrame.h"
#include "editing/TabEditor.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHideEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <limits>
#include <utility>

namespace {

// Selects its whole text when it takes the focus by keyboard or activation,
// so that typing replaces the previous text; a click places the caret.
class TabTextEdit final : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // A click into the inactive dialog: the focus comes with the
        // window's activation, which may arrive after the click.
        if (!hasFocus())
            m_clickedInto = true;
        QLineEdit::mousePressEvent(event);
    }

    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        const bool clicked = std::exchange(m_clickedInto, false);
        switch (event->reason()) {
        case Qt::ActiveWindowFocusReason:
            if (!clicked)
                selectAll();
            break;
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            selectAll();
            break;
        default:
            break;
        }
    }

private:
    bool m_clickedInto = false;
};

QString confirmCaption(bool change)
{
    return change ? QStringLiteral("Изменить") : QStringLiteral("Добавить");
}

} // namespace

TForm2::TForm2(editing::TabEditor &editor, QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(confirmCaption(false));
    setFont(forms::windowFont());
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);

    Edit1 = new TabTextEdit(QStringLiteral("name"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(QStringLiteral("Текст вкладки"));
    // A tab text has no length limit; QLineEdit's own is 32767 characters.
    Edit1->setMaxLength(std::numeric_limits<int>::max());
    GroupBox1 = new forms::GroupFrame(QStringLiteral("Текст вкладки"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // The field lies inside the frame, whose caption labels it.
    Edit1->raise();

    forms::DesignedLayout layout(QSize(187, 81));
    layout.span(GroupBox1, QRect(0, 0, 185, 49));
    layout.span(Edit1, QRect(8, 16, 161, 21));
    layout.row({{Button2, QRect(32, 56, 75, 25)}, {Button1, QRect(112, 56, 75, 25)}});
    // Room for the wider of the two captions the confirming button takes.
    const bool changeIsWider = fontMetrics().horizontalAdvance(confirmCaption(true)) >
                               fontMetrics().horizontalAdvance(confirmCaption(false));
    Button1->setText(confirmCaption(changeIsWider));
    setFixedSize(layout.apply());
    Button1->setText(confirmCaption(false));

    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, Button2);

    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
}

void TForm2::showDialog()
{
    if (!m_shownBefore)
        move(248, 204);
    show();
    raise();
    activateWindow();
    if (!m_shownBefore) {
        Edit1->setFocus(Qt::ActiveWindowFocusReason);
        m_shownBefore = true;
    }
}

void TForm2::closeDialog()
{
    // Only hidden: Qt's close would also destroy the native window, and with
    // it the place the window manager gave it.
    hide();
}

QString TForm2::text() const
{
    return Edit1->text();
}

void TForm2::FormActivate()
{
    const QString caption = QString::fromUtf8(m_editor.dialogCaption());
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

void TForm2::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A hide the window system makes (minimizing the program) closes nothing.
    if (!event->spontaneous())
        emit closed();
}

void TForm2::Button1Click()
{
    forms::runHandler([this] { m_editor.ConfirmText(); });
}

void TForm2::Button2Click()
{
    forms::runHandler([this] { m_editor.CancelText(); });
}
