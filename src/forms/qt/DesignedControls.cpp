#include "DesignedControls.h"

#include "GroupFrame.h"
#include "IndexSpinBox.h"
#include "PreviewTabBar.h"
#include "Text.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace forms {

namespace {

using editing::ControlKind;

// The least room between a caption and its control's border, on either side.
constexpr int CaptionClearance = 2;

// Selects its whole text when it takes the focus by keyboard or activation,
// so that typing replaces the previous text; a click places the caret.
class LineEditor final : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // A click into the inactive window: the focus comes with the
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

QWidget *create(const editing::DesignedControl &designed, QWidget *parent)
{
    const QString caption = qt(designed.caption);
    switch (designed.kind) {
    case ControlKind::TabStrip:
        return new PreviewTabBar(parent);
    case ControlKind::Button:
        return new QPushButton(caption, parent);
    case ControlKind::Label:
        return new QLabel(caption, parent);
    case ControlKind::SpinBox: {
        auto *box = new IndexSpinBox(parent);
        box->setText(caption);
        return box;
    }
    case ControlKind::GroupFrame:
        return new GroupFrame(caption, parent);
    case ControlKind::ScriptEditor: {
        auto *editor = new QPlainTextEdit(caption, parent);
        editor->setLineWrapMode(QPlainTextEdit::NoWrap);
        editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        editor->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        editor->setTabChangesFocus(true);
        return editor;
    }
    case ControlKind::LineEditor: {
        auto *editor = new LineEditor(caption, parent);
        // No length limit; QLineEdit's own is 32767 characters.
        editor->setMaxLength(std::numeric_limits<int>::max());
        return editor;
    }
    }
    return nullptr;
}

// The width a caption's pixels take: its advance, or its ink where a glyph
// stands out of the advance.
int captionWidth(const QFontMetrics &metrics, const QString &caption)
{
    const QRect ink = metrics.boundingRect(caption);
    return std::max(metrics.horizontalAdvance(caption), ink.right() + 1) - std::min(0, ink.left());
}

} // namespace

DesignedControls createControls(QWidget *parent, const editing::DesignedWindow &window)
{
    DesignedControls made{window, {}};
    QWidget *previous = nullptr;
    for (const editing::DesignedControl &designed : window.controls) {
        QWidget *control = create(designed, parent);
        control->setObjectName(qt(designed.name));
        const std::string_view name = editing::accessibleName(window, designed);
        if (!name.empty())
            control->setAccessibleName(qt(name));
        if (designed.tabOrder) {
            if (previous)
                QWidget::setTabOrder(previous, control);
            previous = control;
        }
        made.controls.push_back(control);
    }
    // The table lists an editor before the frame around it: the first lies on
    // top, as Windows stacks a window's children.
    for (auto control = made.controls.rbegin(); control != made.controls.rend(); ++control)
        (*control)->raise();
    return made;
}

namespace {

// Connects the signal of control, which must be a Sender, to handler.
template<typename Sender, typename Signal, typename Handler>
void connectAs(QWidget *control, Signal signal, QObject *receiver, Handler handler)
{
    auto *sender = qobject_cast<Sender *>(control);
    if (!sender)
        throw std::logic_error("the control " + utf8(control->objectName()) + " cannot raise its event");
    QObject::connect(sender, signal, receiver, std::move(handler));
}

} // namespace

void bindHandlers(const DesignedControls &made, QObject *receiver, std::function<void(editing::Handler)> run)
{
    for (std::size_t index = 0; index < made.controls.size(); ++index) {
        const editing::DesignedControl &designed = made.window.controls[index];
        QWidget *control = made.controls[index];
        const auto handler = [run, handler = designed.runs] { run(handler); };
        switch (designed.raises) {
        case editing::ControlEvent::None:
            break;
        case editing::ControlEvent::Click:
            connectAs<QAbstractButton>(control, &QAbstractButton::clicked, receiver, handler);
            break;
        case editing::ControlEvent::Choice:
            connectAs<PreviewTabBar>(control, &PreviewTabBar::chosen, receiver, handler);
            break;
        case editing::ControlEvent::Change:
            connectAs<IndexSpinBox>(control, &IndexSpinBox::textChanged, receiver, handler);
            break;
        }
    }
}

editing::Size captionSize(const QWidget *control)
{
    if (const auto *button = qobject_cast<const QPushButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = QRect(QPoint(), button->size());
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int border = option.rect.width() - contents.width();
        return {captionWidth(button->fontMetrics(), button->text()) + border + 2 * CaptionClearance, 0};
    }
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return {captionWidth(label->fontMetrics(), label->text()), label->fontMetrics().height()};
    return {};
}

QSize layOutControls(const DesignedControls &made)
{
    const editing::DesignedWindow &window = made.window;
    // Each caption measured in its control at the control's designed size.
    std::vector<editing::Size> captions;
    for (std::size_t index = 0; index < window.controls.size(); ++index) {
        const editing::DesignedControl &designed = window.controls[index];
        made.controls[index]->resize(designed.width, designed.height);
        captions.push_back(captionSize(made.controls[index]));
    }
    // Qt scales the device-independent pixels itself.
    const editing::Layout layout = editing::fittedToCaptions(window, editing::DesignedDpi, captions);
    for (std::size_t index = 0; index < window.controls.size(); ++index) {
        const editing::Rect &place = layout.places[index];
        made.controls[index]->setGeometry(place.left, place.top, place.width, place.height);
    }
    return {layout.client.width, layout.client.height};
}

} // namespace forms
