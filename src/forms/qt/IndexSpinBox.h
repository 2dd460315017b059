#pragma once

#include <QAbstractSpinBox>

namespace forms {

// A spin box that holds its value as free text. QSpinBox validates, fixes up
// and clamps what is typed; this one keeps whatever the user leaves in it
// ("", "-", "+007") and reads a number only when it has to.
//
// Typing takes digits, signs, the locale's decimal separator and control keys
// other than Enter; any other key is dropped with a beep. Pasting is not
// filtered. The arrows and the Up and Down keys add or subtract one, a text
// that is not an integer counting as 0, with no bounds.
class IndexSpinBox final : public QAbstractSpinBox
{
    Q_OBJECT

public:
    explicit IndexSpinBox(QWidget *parent = nullptr);

    // Writing the text it already has changes nothing and raises nothing.
    void setText(const QString &text);

    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

signals:
    // Once for every real change of the text: typing, the arrows or code.
    void textChanged(const QString &text);

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace forms
