#include "GroupFrame.h"

#include <QPainter>
#include <qdrawutil.h>

namespace forms {

namespace {

// Where the caption starts, and the room the broken line leaves either side.
constexpr int CaptionLeft = 8;
constexpr int CaptionClearance = 2;

} // namespace

GroupFrame::GroupFrame(const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent)
{
}

void GroupFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const QRect caption(CaptionLeft, 0, metrics.horizontalAdvance(title()), metrics.height());
    // The ink of a glyph may stand out of its advance by a pixel; the break
    // in the line leaves room around both.
    const QRect ink = metrics.boundingRect(title()).translated(CaptionLeft, metrics.ascent());
    const QRect lineBreak = caption.united(ink).adjusted(-CaptionClearance, 0, CaptionClearance, 0);

    // The top line passes just above the middle of the caption's line of text.
    const QRect frame = rect().adjusted(0, metrics.height() / 2 - 1, 0, 0);
    painter.save();
    painter.setClipRegion(QRegion(rect()) - lineBreak);
    qDrawShadeRect(&painter, frame, palette(), true, 1, 0);
    painter.restore();

    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter, title());
}

} // namespace forms
