#include "DesignedControls.h"

#include "GroupFrame.h"
#include "IndexSpinBox.h"
#include "PreviewTabBar.h"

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
#include <utility>

namespace forms {

namespace {

using editing::ControlKind;

// Neighbours closer than this keep their gap; wider gaps shrink instead.
constexpr int SmallGap = 8;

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
    const QString caption = QString::fromUtf8(designed.caption.data(), qsizetype(designed.caption.size()));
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

// Controls with a caption to fit, and the spin box beside its label, stand in
// rows; the others stretch with the window.
bool inRow(ControlKind kind)
{
    return kind == ControlKind::Button || kind == ControlKind::Label || kind == ControlKind::SpinBox;
}

// The width a caption's pixels take: its advance, or its ink where a glyph
// stands out of the advance.
int captionWidth(const QFontMetrics &metrics, const QString &caption)
{
    const QRect ink = metrics.boundingRect(caption);
    return std::max(metrics.horizontalAdvance(caption), ink.right() + 1) - std::min(0, ink.left());
}

QRect designedRect(const editing::DesignedControl &control)
{
    return {control.left, control.top, control.width, control.height};
}

} // namespace

DesignedControls createControls(QWidget *parent, const editing::DesignedWindow &window)
{
    DesignedControls made{window, {}};
    QWidget *previous = nullptr;
    for (const editing::DesignedControl &designed : window.controls) {
        QWidget *control = create(designed, parent);
        control->setObjectName(QString::fromUtf8(designed.name.data(), qsizetype(designed.name.size())));
        const std::string_view name = editing::accessibleName(window, designed);
        if (!name.empty())
            control->setAccessibleName(QString::fromUtf8(name.data(), qsizetype(name.size())));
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

int widthForCaption(const QWidget *control)
{
    if (const auto *button = qobject_cast<const QPushButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = QRect(QPoint(), button->size());
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int border = option.rect.width() - contents.width();
        return captionWidth(button->fontMetrics(), button->text()) + border + 2 * CaptionClearance;
    }
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return captionWidth(label->fontMetrics(), label->text());
    return 0;
}

QSize layOutControls(const DesignedControls &made)
{
    const editing::DesignedWindow &window = made.window;
    struct Placed
    {
        QWidget *control;
        QRect designed;
    };
    std::vector<Placed> spanning;
    // Rows of controls whose designed heights overlap, left to right.
    std::vector<std::vector<Placed>> rows;
    for (std::size_t index = 0; index < window.controls.size(); ++index) {
        const editing::DesignedControl &designed = window.controls[index];
        const Placed placed{made.controls[index], designedRect(designed)};
        if (!inRow(designed.kind)) {
            spanning.push_back(placed);
            continue;
        }
        const auto sideBySide = [&placed](const Placed &other) {
            return other.designed.top() <= placed.designed.bottom() && placed.designed.top() <= other.designed.bottom();
        };
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const std::vector<Placed> &row) {
            return std::any_of(row.begin(), row.end(), sideBySide);
        });
        if (row == rows.end())
            rows.push_back({placed});
        else
            row->push_back(placed);
    }

    const int designedWidth = window.clientWidth;
    int right = designedWidth;
    for (auto &row : rows) {
        std::sort(row.begin(), row.end(),
                  [](const Placed &a, const Placed &b) { return a.designed.left() < b.designed.left(); });
        int previousDesignedRight = 0;
        int previousRight = 0;
        bool first = true;
        for (const auto &[control, designed] : row) {
            control->resize(designed.size());
            QRect placed = designed;
            placed.setWidth(std::max(designed.width(), widthForCaption(control)));
            if (!first) {
                const int gap = std::min(designed.left() - previousDesignedRight, SmallGap);
                placed.moveLeft(std::max(designed.left(), previousRight + gap));
            }
            control->setGeometry(placed);
            previousDesignedRight = designed.left() + designed.width();
            previousRight = placed.left() + placed.width();
            first = false;
        }
        // A row that grew past the window's edge keeps the designed margin.
        const int margin = designedWidth - previousDesignedRight;
        right = std::max(right, previousRight + std::max(margin, 0));
    }

    const int growth = right - designedWidth;
    for (const auto &[control, designed] : spanning)
        control->setGeometry(designed.adjusted(0, 0, growth, 0));

    return {right, window.clientHeight};
}

} // namespace forms
