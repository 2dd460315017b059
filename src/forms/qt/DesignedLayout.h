#pragma once

#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

namespace forms {

// Places a window's controls at their designed pixel positions.
//
// The windows were designed for a font with Arial's widths; Liberation Sans
// keeps every control at its designed place and size. With a wider font, or
// at some scale factors, a caption may not fit its control. Such a control is
// widened until the caption fits whole, clear of the control's border; the
// controls to its right in the same row move along, keeping the small gaps
// between neighbours while the wide ones absorb the growth. Controls that
// span the window grow with it.
class DesignedLayout final
{
public:
    explicit DesignedLayout(QSize designedClientSize);

    // A control that keeps its designed place and size.
    void place(QWidget *control, QRect designed);
    // A row of controls, left to right, any of which may be widened.
    void row(std::vector<std::pair<QWidget *, QRect>> controls);
    // A control whose right edge follows the window's.
    void span(QWidget *control, QRect designed);

    // Applies the geometry and returns the client size the window takes.
    QSize apply() const;

    // The width a control needs to show its caption whole and clear of its
    // border: 0 for controls without a caption.
    static int widthForCaption(const QWidget *control);

private:
    struct Placed
    {
        QWidget *control;
        QRect designed;
    };

    QSize m_designedClientSize;
    std::vector<Placed> m_fixed;
    std::vector<std::vector<Placed>> m_rows;
    std::vector<Placed> m_spanning;
};

} // namespace forms
