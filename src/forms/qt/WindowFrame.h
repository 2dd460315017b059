#pragma once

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

// How much of a screen's free height lies above a window placed on it.
enum class ShareAbove { Half, Third };

// Places a window that is about to be shown so that its frame, as the window
// manager will draw it, is centred across the screen with the given share of
// the free height above it, fractions of a pixel dropped. A frame larger than
// the screen starts at the screen's edge, where its title bar stays in reach.
void placeFramed(QWidget *window, const QRect &screen, ShareAbove above);

} // namespace forms
