/*
 * Turns the screen's spare room into a window's top-left corner.
 */
#include "Placement.h"

#include <algorithm>

namespace editing {

Point placeOnScreen(const Rect &screen, Size framed, ShareAbove above)
{
    const int shares = above == ShareAbove::Half ? 2 : 3;
    // With 300 pixels of free height, Half leaves 150 above and Third 100.
    return {screen.left + std::max(0, (screen.width - framed.width) / 2),
            screen.top + std::max(0, (screen.height - framed.height) / shares)};
}

} // namespace editing
