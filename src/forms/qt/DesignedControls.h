#pragma once

#include "editing/DesignedWindows.h"

#include <QSize>

#include <string_view>
#include <vector>

class QWidget;

namespace forms {

// A window's controls as made from its designed table, in the table's order.
class DesignedControls final
{
public:
    const editing::DesignedWindow &window;
    std::vector<QWidget *> controls;

    // The control called name, as the widget class made for its kind.
    template<typename Control>
    Control *get(std::string_view name) const
    {
        return static_cast<Control *>(controls.at(editing::indexOf(window, name)));
    }
};

// Makes the window's controls as children of parent, each named as designed
// (its objectName), showing its caption, visited by the keyboard in the
// designed order, and stacked so that an editor lies on top of the frame
// around it.
DesignedControls createControls(QWidget *parent, const editing::DesignedWindow &window);

// Places the controls at their designed pixel positions and returns the client
// size the window takes.
//
// The windows were designed for a font with Arial's widths; Liberation Sans
// keeps every control at its designed place and size. With a wider font, or
// at some scale factors, a caption may not fit its control. Such a control is
// widened until the caption fits whole, clear of the control's border; the
// controls to its right in the same row move along, keeping the small gaps
// between neighbours while the wide ones absorb the growth. The tab strip,
// frames and editors grow with the window.
QSize layOutControls(const DesignedControls &made);

// The width a control needs to show its caption whole and clear of its
// border: 0 for controls without a caption.
int widthForCaption(const QWidget *control);

} // namespace forms
