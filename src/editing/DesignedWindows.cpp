#include "DesignedWindows.h"

#include <algorithm>

namespace editing {

std::string aboutText()
{
    return std::string(ProgramName) + "\rДля создания MMB скрипта к плагину Vorlith\rАвтор: Tolvern";
}

std::string_view accessibleName(const DesignedWindow &window, const DesignedControl &control)
{
    if (control.labelledBy.empty())
        return {};
    const std::size_t label = indexOf(window, control.labelledBy);
    if (label == window.controls.size())
        return {};
    std::string_view caption = window.controls[label].caption;
    if (caption.ends_with(':'))
        caption.remove_suffix(1);
    return caption;
}

namespace {

// A gap between two controls of a row narrower than this, at 96 dots per
// inch, is kept at least half its width; a wider one may shrink to it.
constexpr int SmallGap = 8;

// Controls with a caption to fit, and the spin box beside its label, stand in
// rows; the others span the window.
bool inRow(ControlKind kind)
{
    return kind == ControlKind::Button || kind == ControlKind::Label || kind == ControlKind::SpinBox;
}

bool sideBySide(const DesignedControl &a, const DesignedControl &b)
{
    return a.top < b.top + b.height && b.top < a.top + a.height;
}

} // namespace

Layout fittedToCaptions(const DesignedWindow &window, int dpi, std::span<const Size> captions)
{
    const std::size_t count = window.controls.size();
    Layout layout{std::vector<Rect>(count), scaledClient(window, dpi)};
    for (std::size_t index = 0; index < count; ++index) {
        Rect &place = layout.places[index] = scaledPlace(window.controls[index], dpi);
        if (index < captions.size()) {
            place.width = std::max(place.width, captions[index].width);
            place.height = std::max(place.height, captions[index].height);
        }
    }

    // Rows of controls whose designed heights overlap, left to right.
    std::vector<std::vector<std::size_t>> rows;
    for (std::size_t index = 0; index < count; ++index) {
        const DesignedControl &control = window.controls[index];
        if (!inRow(control.kind))
            continue;
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const std::vector<std::size_t> &row) {
            return std::any_of(row.begin(), row.end(),
                               [&](std::size_t other) { return sideBySide(window.controls[other], control); });
        });
        if (row == rows.end())
            rows.push_back({index});
        else
            row->push_back(index);
    }

    const int designedWidth = layout.client.width;
    int right = designedWidth;
    for (auto &row : rows) {
        std::sort(row.begin(), row.end(), [&](std::size_t a, std::size_t b) {
            return window.controls[a].left < window.controls[b].left;
        });
        int previousDesignedRight = 0;
        int previousRight = 0;
        for (std::size_t at = 0; at < row.size(); ++at) {
            const Rect designed = scaledPlace(window.controls[row[at]], dpi);
            Rect &place = layout.places[row[at]];
            if (at > 0) {
                const int gap = designed.left - previousDesignedRight;
                const int kept = std::min(gap - gap / 2, scaled(SmallGap, dpi));
                place.left = std::max(designed.left, previousRight + kept);
            }
            previousDesignedRight = designed.left + designed.width;
            previousRight = place.left + place.width;
        }
        // A row that grew past the window's edge keeps the designed margin.
        const int margin = designedWidth - previousDesignedRight;
        right = std::max(right, previousRight + std::max(margin, 0));
    }

    const int growth = right - designedWidth;
    for (std::size_t index = 0; index < count; ++index) {
        if (!inRow(window.controls[index].kind))
            layout.places[index].width += growth;
    }
    layout.client.width = right;
    return layout;
}

} // namespace editing
