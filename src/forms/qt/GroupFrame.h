#pragma once

#include <QGroupBox>

namespace forms {

// A group frame drawn the classic way: an etched border whose top line runs
// through the middle of the caption, broken where the caption stands near
// its left end. Most Qt styles put the caption above the frame instead,
// which pushes the top line down over the control the frame labels.
class GroupFrame final : public QGroupBox
{
    Q_OBJECT

public:
    explicit GroupFrame(const QString &caption, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace forms
