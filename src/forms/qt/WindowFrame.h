#pragma once

#include "editing/Placement.h"

#include <QMargins>

class QRect;
class QWidget;

namespace forms {

// The frame the window manager will put around a window that is about to be
// shown for the first time, so that the framed window can be placed before
// it appears instead of jumping once it has been framed. On X11 the window
// manager is asked for it (_NET_REQUEST_FRAME_EXTENTS); where it cannot be
// asked, or does not answer in time, the frame is what Qt knows of it once
// its native window exists, which on X11 is none for a window never shown.
QMargins expectedFrameMargins(QWidget *window);

// Places a window that is about to be shown as editing::placeOnScreen says,
// counting its frame as the window manager will draw it.
void placeFramed(QWidget *window, const QRect &screen, editing::ShareAbove above);

} // namespace forms
