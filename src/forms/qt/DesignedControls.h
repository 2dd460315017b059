#pragma once

#include "editing/DesignedWindows.h"

#include <QSize>

#include <functional>
#include <string_view>
#include <vector>

class QObject;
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

// Binds each control to the handler the designed table gives it: its event
// (a button's click, the tab strip's choice, the spin box's change) calls
// run with that handler, for as long as receiver lives.
void bindHandlers(const DesignedControls &made, QObject *receiver, std::function<void(editing::Handler)> run);

// Places the controls at their designed pixel positions and returns the client
// size the window takes. The windows were designed for a font with Arial's
// widths; Liberation Sans keeps every control at its designed place and
// size. With another font a caption may not fit its control, which then
// grows by editing::fittedToCaptions.
QSize layOutControls(const DesignedControls &made);

// What a control needs to show its caption whole, clear of its border, in
// its font and at its present size; 0 by 0 for a control without one.
editing::Size captionSize(const QWidget *control);

} // namespace forms
