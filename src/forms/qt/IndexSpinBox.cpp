#include "IndexSpinBox.h"

#include "editing/IntegerText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QProxyStyle>
#include <QStyleFactory>

#include <cstdint>

namespace forms {

namespace {

// A held arrow repeats first after 400 ms, then every 100 ms.
class RepeatTiming final : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_SpinBox_ClickAutoRepeatThreshold)
            return 400;
        if (hint == SH_SpinBox_ClickAutoRepeatRate)
            return 100;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

IndexSpinBox::IndexSpinBox(QWidget *parent)
    : QAbstractSpinBox(parent)
{
    // The proxy owns the base style it wraps, so it gets one of its own.
    auto *timing = new RepeatTiming(QStyleFactory::create(QApplication::style()->name()));
    timing->setParent(this);
    setStyle(timing);

    setAccelerated(false);
    setKeyboardTracking(true);
    connect(lineEdit(), &QLineEdit::textChanged, this, &IndexSpinBox::textChanged);
}

void IndexSpinBox::setText(const QString &text)
{
    if (text != lineEdit()->text())
        lineEdit()->setText(text);
}

void IndexSpinBox::stepBy(int steps)
{
    const std::int32_t value = editing::TryToInt32(text().toStdString()).value_or(0);
    // Stepping past either end wraps around, as 32-bit arithmetic does.
    const auto next = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(steps));
    setText(QString::number(next));
}

QValidator::State IndexSpinBox::validate(QString &, int &) const
{
    return QValidator::Acceptable;
}

void IndexSpinBox::fixup(QString &) const
{
}

QAbstractSpinBox::StepEnabled IndexSpinBox::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

bool IndexSpinBox::acceptsCharacter(QChar character) const
{
    if (character < QLatin1Char(' '))
        return true;
    if (character.unicode() >= '0' && character.unicode() <= '9')
        return true;
    if (character == QLatin1Char('+') || character == QLatin1Char('-'))
        return true;
    return QString(character) == locale().decimalPoint();
}

void IndexSpinBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        QApplication::beep();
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
    if (!typed.isEmpty() && !(event->modifiers() & Qt::ControlModifier)) {
        for (QChar character : typed) {
            if (!acceptsCharacter(character)) {
                QApplication::beep();
                event->accept();
                return;
            }
        }
    }
    QAbstractSpinBox::keyPressEvent(event);
}

} // namespace forms
