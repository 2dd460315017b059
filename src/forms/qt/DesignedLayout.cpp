/*
 * Turns designed rectangles into final geometry, widening controls whose caption does not fit. The
 * place, row and span calls only record pointers and rectangles; no control moves until apply
 * runs. It sets the fixed controls, walks each row from left to right, and stretches the spanning
 * ones last, because the window's growth is known only once every row has been placed.
 */
#include "DesignedLayout.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace forms {

namespace {

// Neighbours closer than this keep their gap; wider gaps shrink instead.
constexpr int SmallGap = 8;

// The least room between a caption and its control's border, on either side.
constexpr int CaptionClearance = 2;

// The width a caption's pixels take: its advance, or its ink where a glyph
// stands out of the advance.
int captionWidth(const QFontMetrics &metrics, const QString &caption)
{
    const QRect ink = metrics.boundingRect(caption);
    // QRect::right() is the last pixel inside, hence the + 1. With an advance of 40 and ink from
    // -1 to 40, the width is 41 + 1 = 42.
    return std::max(metrics.horizontalAdvance(caption), ink.right() + 1) - std::min(0, ink.left());
}

} // namespace

DesignedLayout::DesignedLayout(QSize designedClientSize)
    : m_designedClientSize(designedClientSize)
{
}

void DesignedLayout::place(QWidget *control, QRect designed)
{
    m_fixed.push_back({control, designed});
}

void DesignedLayout::row(std::vector<std::pair<QWidget *, QRect>> controls)
{
    // The order given is kept, as apply places each control against the one before it.
    std::vector<Placed> placed;
    for (const auto &[control, designed] : controls)
        placed.push_back({control, designed});
    m_rows.push_back(std::move(placed));
}

void DesignedLayout::span(QWidget *control, QRect designed)
{
    m_spanning.push_back({control, designed});
}

int DesignedLayout::widthForCaption(const QWidget *control)
{
    if (const auto *button = qobject_cast<const QPushButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = QRect(QPoint(), button->size());
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // The border is what the style takes off the button's present width, so the result depends
        // on the size the button has when asked.
        const int border = option.rect.width() - contents.width();
        return captionWidth(button->fontMetrics(), button->text()) + border + 2 * CaptionClearance;
    }
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return captionWidth(label->fontMetrics(), label->text());
    return 0;
}

QSize DesignedLayout::apply() const
{
    for (const auto &[control, designed] : m_fixed)
        control->setGeometry(designed);

    int right = m_designedClientSize.width();
    for (const auto &row : m_rows) {
        int previousDesignedRight = 0;
        int previousRight = 0;
        bool first = true;
        for (const auto &[control, designed] : row) {
            // The designed size is set first because widthForCaption measures the border at the
            // control's current size.
            control->resize(designed.size());
            QRect placed = designed;
            placed.setWidth(std::max(designed.width(), widthForCaption(control)));
            if (!first) {
                // Say a control designed at 10 to 60 grows to end at 80. A neighbour designed at
                // 66 keeps its gap of 6 and moves to 86; one designed at 90 needs only 80 + 8 = 88
                // and stays.
                const int gap = std::min(designed.left() - previousDesignedRight, SmallGap);
                placed.moveLeft(std::max(designed.left(), previousRight + gap));
            }
            control->setGeometry(placed);
            previousDesignedRight = designed.left() + designed.width();
            previousRight = placed.left() + placed.width();
            first = false;
        }
        // A row that grew past the window's edge keeps the designed margin.
        const int margin = m_designedClientSize.width() - previousDesignedRight;
        // In a client width of 300, a row designed to end at 290 that now ends at 305 asks for 305
        // + 10 = 315. An empty row asks for just the designed width.
        right = std::max(right, previousRight + std::max(margin, 0));
    }

    // Never negative, since right starts at the designed width and only rises.
    const int growth = right - m_designedClientSize.width();
    for (const auto &[control, designed] : m_spanning)
        control->setGeometry(designed.adjusted(0, 0, growth, 0));

    return {right, m_designedClientSize.height()};
}

} // namespace forms
