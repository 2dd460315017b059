/*
 * Checks where placeOnScreen puts a window's top left corner: centred across the screen, with half
 * or a third of the spare height above it. One table runs through one loop, and a mismatch prints
 * the row's label.
 */
#include "editing/Placement.h"

#include <gtest/gtest.h>

namespace {

using editing::Point;
using editing::ShareAbove;

struct Case
{
    const char *what;
    editing::Rect screen;
    editing::Size framed;
    ShareAbove above;
    Point expected;
};

TEST(Placement, CentresTheFramedWindowWithItsShareAbove)
{
    // For the main window, 1280 - 601 leaves 679, halved and cut to 339. A third above gives (1024
    // - 419) / 3, cut to 201. The screen's origin is added, so -1024 + 312 gives -712. A window
    // larger than the screen starts at the screen's own edge, such as 1280 on the second screen.
    const Case cases[] = {
        {"the main window, framed, on 1280x1024", {0, 0, 1280, 1024}, {601, 289}, ShareAbove::Half, {339, 367}},
        {"halves that fall on a half pixel", {0, 0, 1281, 1023}, {593, 267}, ShareAbove::Half, {344, 378}},
        {"a screen narrower than the window", {0, 0, 520, 240}, {601, 289}, ShareAbove::Half, {0, 0}},
        {"only as high as the window", {0, 0, 1024, 289}, {600, 289}, ShareAbove::Half, {212, 0}},
        {"a second screen to the right", {1280, 0, 1920, 1080}, {593, 267}, ShareAbove::Half, {1943, 406}},
        {"a screen left of and above the first", {-1024, -768, 1024, 768}, {400, 300}, ShareAbove::Half, {-712, -534}},
        {"the save dialog, a third above", {0, 0, 1280, 1024}, {563, 419}, ShareAbove::Third, {358, 201}},
        {"a third that falls on a fraction", {0, 0, 1280, 1024}, {564, 420}, ShareAbove::Third, {358, 201}},
        {"the save dialog on the second screen", {1280, 0, 1920, 1080}, {600, 420}, ShareAbove::Third, {1940, 220}},
        {"a save dialog taller than the screen", {0, 0, 800, 600}, {700, 700}, ShareAbove::Third, {50, 0}},
        {"a save dialog wider than the screen", {1280, 0, 640, 480}, {700, 300}, ShareAbove::Third, {1280, 60}},
    };
    for (const Case &row : cases) {
        const Point place = editing::placeOnScreen(row.screen, row.framed, row.above);
        EXPECT_EQ(place.x, row.expected.x) << row.what;
        EXPECT_EQ(place.y, row.expected.y) << row.what;
    }
}

} // namespace
