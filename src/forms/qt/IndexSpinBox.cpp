/*
 * Makes a spin box whose only value is the text in its line edit. The arrow buttons and the Up and
 * Down keys meet in stepBy, which computes a new text and writes it through setText. Typing goes
 * through the filter in keyPressEvent to the base class. Either way the line edit's own
 * textChanged is what raises this class's signal.
 */
#include "IndexSpinBox.h"

#include "Text.h"
#include "editing/IntegerText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QProxyStyle>
#include <QStyleFactory>

namespace forms {

namespace {

// A held arrow repeats as the core says.
class RepeatTiming final : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_SpinBox_ClickAutoRepeatThreshold)
            return int(editing::FirstRepeat.count());
        if (hint == SH_SpinBox_ClickAutoRepeatRate)
            return int(editing::NextRepeats.count());
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

IndexSpinBox::IndexSpinBox(QWidget *parent)
    : QAbstractSpinBox(parent)
{
    // The proxy owns the base style it wraps, so it gets one of its own.
    auto *timing = new RepeatTiming(QStyleFactory::create(QApplication::style()->name()));
    // setStyle does not take ownership, so the spin box becomes the style's parent and deletes it.
    timing->setParent(this);
    setStyle(timing);

    setAccelerated(false);
    setKeyboardTracking(true);
    connect(lineEdit(), &QLineEdit::textChanged, this, &IndexSpinBox::textChanged);
}

void IndexSpinBox::setText(const QString &text)
{
    // Besides raising no signal, skipping an equal text leaves the cursor and selection where they
    // are.
    if (text != lineEdit()->text())
        lineEdit()->setText(text);
}

void IndexSpinBox::stepBy(int steps)
{
    setText(qt(editing::SteppedIntegerText(utf8(text()), steps)));
}

QValidator::State IndexSpinBox::validate(QString &, int &) const
{
    // Accepting everything keeps the base class from refusing or correcting intermediate texts.
    return QValidator::Acceptable;
}

void IndexSpinBox::fixup(QString &) const
{
}

QAbstractSpinBox::StepEnabled IndexSpinBox::stepEnabled() const
{
    // There are no bounds, so neither arrow is ever greyed out at an end.
    return StepUpEnabled | StepDownEnabled;
}

void IndexSpinBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        QApplication::beep();
        // Accepting the event keeps Enter from travelling on to the parent window.
        event->accept();
        return;
    case Qt::Key_Up:
        stepBy(1);
        event->accept();
        return;
    case Qt::Key_Down:
        stepBy(-1);
        event->accept();
        return;
    default:
        break;
    }
    const QString typed = event->text();
    // Keys without text, such as Left or Home, and Ctrl combinations such as copy and paste skip
    // the filter.
    if (!typed.isEmpty() && !(event->modifiers() & Qt::ControlModifier)) {
        const QString separator = locale().decimalPoint();
        for (const char32_t character : typed.toUcs4()) {
            // One refused character drops the whole key event, even if it carries several.
            if (!editing::TypedIntoIntegerText(character, separator.isEmpty() ? U'.' : separator.at(0).unicode())) {
                QApplication::beep();
                event->accept();
                return;
            }
        }
    }
    QAbstractSpinBox::keyPressEvent(event);
}

} // namespace forms
