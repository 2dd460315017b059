#pragma once

namespace editing {

// Where a window first appears. Sizes count the window's frame, as the user
// sees the window; fractions of a pixel are dropped.

struct Point
{
    int x = 0, y = 0;
    friend bool operator==(const Point &, const Point &) = default;
};

struct Size
{
    int width = 0, height = 0;
    friend bool operator==(const Size &, const Size &) = default;
};

struct Rect
{
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const Rect &, const Rect &) = default;
};

// How much of a screen's free height lies above a window placed on it.
enum class ShareAbove { Half, Third };

// The top-left corner of a framed window of the given size centred across
// screen, with the given share of the free height above it. A window larger
// than the screen starts at the screen's edge, where its title bar stays in
// reach.
Point placeOnScreen(const Rect &screen, Size framed, ShareAbove above);

} // namespace editing
