#pragma once

#include <QMargins>

class QWidget;

namespace forms {

// The frame the window manager will put around a window that is about to be
// shown for the first time, so that the framed window can be placed before
// it appears instead of jumping once it has been framed. On X11 the window
// manager is asked for it (_NET_REQUEST_FRAME_EXTENTS); where it cannot be
// asked, or does not answer in time, the frame is what Qt already knows of
// it, which is none for a window that was never shown.
QMargins expectedFrameMargins(QWidget *window);

} // namespace forms
