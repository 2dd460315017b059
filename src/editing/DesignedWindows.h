#pragma once

#include "Placement.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The program's two windows as they were designed: every caption, place and
// size, and the order the keyboard visits the controls in. Both front ends
// make their windows from these tables, so that the two programs cannot drift
// apart. Positions are pixels at 96 dots per inch; a front end that scales
// them scales every one of them by scaled() below.
namespace editing {

// What a control is; each front end picks its toolkit's control for a kind.
enum class ControlKind {
    TabStrip,     // the preview tab strip
    Button,       // a push button, neither default nor cancel
    Label,        // a caption that takes no focus
    SpinBox,      // the index spin box
    GroupFrame,   // an etched frame with its caption in the top line
    ScriptEditor, // the multi-line script buffer, both scroll bars
    LineEditor,   // a single-line editor
};

// What a control raises that runs one of its window's handlers.
enum class ControlEvent {
    None,
    Click,  // a button pressed
    Choice, // a tab the user chose
    Change, // the spin box's text changed
};

// The windows' handlers, by their designed names: each is the member
// function of that name of the window the control is on.
enum class Handler {
    None,
    TabControl1Change,
    SpinEdit1Change,
    Button1Click,
    Button2Click,
    Button3Click,
    Button4Click,
    Button5Click,
    Button6Click,
    Button7Click,
    Button8Click,
};

struct DesignedControl
{
    std::string_view name;
    ControlKind kind;
    // What it shows at start.
    std::string_view caption;
    int left, top, width, height;
    // The keyboard's order among the window's controls; none for a control
    // that takes no focus.
    std::optional<int> tabOrder;
    // An editor's name for screen readers: the control whose caption labels
    // it (the frame around it, the label before it).
    std::string_view labelledBy = {};
    // The event it raises and the handler that runs on it.
    ControlEvent raises = ControlEvent::None;
    Handler runs = Handler::None;
};

// Where a window appears when it is first shown.
enum class PlaceRule {
    // Its frame centred on the primary screen.
    CentredOnScreen,
    // Its frame's top-left corner at the designed left and top.
    AtDesignedPlace,
};

struct DesignedWindow
{
    std::string_view name;
    std::string_view caption;
    int clientWidth, clientHeight;
    PlaceRule place;
    int left = 0, top = 0;
    // In the order the keyboard visits them; controls that take no focus last.
    std::span<const DesignedControl> controls;
};

// The dialog's captions, its window's and its confirming button's, for
// adding a tab and for changing one.
inline constexpr std::string_view AddCaption = "Добавить";
inline constexpr std::string_view ChangeCaption = "Изменить";

// The program's name and version, its main window's caption.
inline constexpr std::string_view ProgramName = "Vorlith Builder 1.0";
// The About box's caption, and the button's that shows it.
inline constexpr std::string_view AboutCaption = "О программе";

inline constexpr DesignedControl MainWindowControls[] = {
    {"TabControl1", ControlKind::TabStrip, "", 0, 0, 593, 33, 0, {}, ControlEvent::Choice, Handler::TabControl1Change},
    {"Button1", ControlKind::Button, "Добавить...", 8, 42, 75, 25, 1, {}, ControlEvent::Click, Handler::Button1Click},
    {"Button2", ControlKind::Button, "Удалить...", 171, 42, 75, 25, 2, {}, ControlEvent::Click, Handler::Button2Click},
    // It lies on top of the frame, inside its border, so that the frame's
    // caption labels the script.
    {"Memo1", ControlKind::ScriptEditor, "", 15, 98, 561, 129, 3, "GroupBox1"},
    {"GroupBox1", ControlKind::GroupFrame, "MMB script", 7, 82, 577, 153, 4},
    {"Button3", ControlKind::Button, "Скопировать", 8, 242, 75, 25, 5, {}, ControlEvent::Click, Handler::Button3Click},
    {"Button4", ControlKind::Button, "Сохранить как", 88, 242, 89, 25, 6, {}, ControlEvent::Click,
     Handler::Button4Click},
    {"SpinEdit1", ControlKind::SpinBox, "0", 447, 42, 121, 22, 7, "Label1", ControlEvent::Change,
     Handler::SpinEdit1Change},
    {"Button5", ControlKind::Button, "Очистить", 184, 242, 75, 25, 8, {}, ControlEvent::Click, Handler::Button5Click},
    {"Button6", ControlKind::Button, ChangeCaption, 90, 42, 75, 25, 9, {}, ControlEvent::Click, Handler::Button6Click},
    {"Button7", ControlKind::Button, "Выделить", 252, 42, 75, 25, 10, {}, ControlEvent::Click, Handler::Button7Click},
    {"Button8", ControlKind::Button, AboutCaption, 500, 242, 80, 25, 11, {}, ControlEvent::Click,
     Handler::Button8Click},
    {"Label1", ControlKind::Label, "Индекс вкладки:", 358, 50, 86, 13, std::nullopt},
};

inline constexpr DesignedWindow MainWindow{
    "Form1", ProgramName, 593, 267, PlaceRule::CentredOnScreen, 0, 0, MainWindowControls};

inline constexpr DesignedControl TabTextDialogControls[] = {
    // It lies inside the frame, whose caption labels it.
    {"Edit1", ControlKind::LineEditor, "name", 8, 16, 161, 21, 0, "GroupBox1"},
    {"GroupBox1", ControlKind::GroupFrame, "Текст вкладки", 0, 0, 185, 49, 1},
    // The confirming button; its caption follows the dialog's.
    {"Button1", ControlKind::Button, AddCaption, 112, 56, 75, 25, 2, {}, ControlEvent::Click, Handler::Button1Click},
    {"Button2", ControlKind::Button, "Отмена", 32, 56, 75, 25, 3, {}, ControlEvent::Click, Handler::Button2Click},
};

inline constexpr DesignedWindow TabTextDialog{
    "Form2", AddCaption, 187, 81, PlaceRule::AtDesignedPlace, 248, 204, TabTextDialogControls};

// The save dialog's one filter: what it shows, and the files it lists.
inline constexpr std::string_view SaveFilterName = "Text files(*.txt)";
inline constexpr std::string_view SaveFilterPattern = "*.txt";
// How many characters the save dialog's name field holds: as many as a
// Windows path may have (MAX_PATH).
inline constexpr int SaveNameLength = 260;

// The About box's text: three lines parted by a carriage return alone.
std::string aboutText();

// The scale the windows were designed at: 96 dots per inch, Windows' 100 %.
inline constexpr int DesignedDpi = 96;
// The windows' font: 8 points, 72 to the inch.
inline constexpr int FontPoints = 8;

// The one rounding rule of every scaled length: numerator / denominator to
// the nearest whole pixel, a half away from zero (as Windows' MulDiv rounds).
constexpr int rounded(long long numerator, long long denominator)
{
    const long long half = denominator / 2;
    return static_cast<int>(numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator));
}

// A designed length at dpi dots per inch.
constexpr int scaled(int designed, int dpi)
{
    return rounded(static_cast<long long>(designed) * dpi, DesignedDpi);
}

// The font's height in pixels at dpi dots per inch.
constexpr int fontHeight(int dpi)
{
    return rounded(static_cast<long long>(FontPoints) * dpi, 72);
}

// A control's place in its window's client area at dpi dots per inch. Its
// edges are scaled, not its size, so that controls that meet or nest at 96
// dots per inch meet or nest at every scale.
constexpr Rect scaledPlace(const DesignedControl &control, int dpi)
{
    const int left = scaled(control.left, dpi);
    const int top = scaled(control.top, dpi);
    return {left, top, scaled(control.left + control.width, dpi) - left,
            scaled(control.top + control.height, dpi) - top};
}

constexpr Size scaledClient(const DesignedWindow &window, int dpi)
{
    return {scaled(window.clientWidth, dpi), scaled(window.clientHeight, dpi)};
}

// A window laid out at one scale: each control's place, in table order, and
// the client area.
struct Layout
{
    std::vector<Rect> places;
    Size client;
};

// The one rule for a caption that does not fit its control. The windows were
// designed for a font with Arial's widths; in another font, or where a
// font's letters do not grow in step with the scale, a caption may need more
// room than its control's scaled place. captions[index] is what the control
// at index needs to show its caption whole, clear of its border, measured by
// the front end in the control's font (0 by 0 for a control without one).
//
// Each control starts at scaledPlace and grows to the right and down until
// its caption fits. Buttons, labels and the spin box stand in rows (those
// whose designed heights overlap); in a row, a control that grew may narrow
// the gap after it to half its width (rounded up), or to 8 pixels at 96 dots
// per inch where that is narrower, and the controls after it move right as
// far as the rest of its growth needs. A row that then reaches past its designed right margin
// widens the window by as much, and the controls that span it (the tab
// strip, the frames and the editors) widen with it. With captions that fit,
// this is scaledPlace and scaledClient.
Layout fittedToCaptions(const DesignedWindow &window, int dpi, std::span<const Size> captions);

// The place of the control called name in window's table.
constexpr std::size_t indexOf(const DesignedWindow &window, std::string_view name)
{
    for (std::size_t index = 0; index < window.controls.size(); ++index) {
        if (window.controls[index].name == name)
            return index;
    }
    return window.controls.size();
}

// The handler that the control at index in window's table runs when it
// raises event; None for an event it does not raise.
constexpr Handler handlerFor(const DesignedWindow &window, std::size_t index, ControlEvent event)
{
    if (index >= window.controls.size() || event == ControlEvent::None || window.controls[index].raises != event)
        return Handler::None;
    return window.controls[index].runs;
}

// The handlers as the member functions of their names on a front end's
// window class (TForm1 for the main window, TForm2 for the dialog), which
// makes this its friend so that they stay private. A front end runs the
// handler the table names for a control with runOnMainWindow or
// runOnTabTextDialog.
class HandlerMembers final
{
public:
    template<typename Form>
    static void runOnMainWindow(Form &form, Handler handler)
    {
        static constexpr std::pair<Handler, void (Form::*)()> Members[] = {
            {Handler::TabControl1Change, &Form::TabControl1Change},
            {Handler::SpinEdit1Change, &Form::SpinEdit1Change},
            {Handler::Button1Click, &Form::Button1Click},
            {Handler::Button2Click, &Form::Button2Click},
            {Handler::Button3Click, &Form::Button3Click},
            {Handler::Button4Click, &Form::Button4Click},
            {Handler::Button5Click, &Form::Button5Click},
            {Handler::Button6Click, &Form::Button6Click},
            {Handler::Button7Click, &Form::Button7Click},
            {Handler::Button8Click, &Form::Button8Click},
        };
        static_assert(bindsEvery(MainWindow, Members));
        run(form, Members, handler);
    }

    template<typename Form>
    static void runOnTabTextDialog(Form &form, Handler handler)
    {
        static constexpr std::pair<Handler, void (Form::*)()> Members[] = {
            {Handler::Button1Click, &Form::Button1Click},
            {Handler::Button2Click, &Form::Button2Click},
        };
        static_assert(bindsEvery(TabTextDialog, Members));
        run(form, Members, handler);
    }

private:
    template<typename Form, std::size_t Count>
    static void run(Form &form, const std::pair<Handler, void (Form::*)()> (&members)[Count], Handler handler)
    {
        for (const auto &[id, member] : members) {
            if (id == handler)
                return (form.*member)();
        }
    }

    // Whether members has one for every handler window runs.
    template<typename Member, std::size_t Count>
    static constexpr bool bindsEvery(const DesignedWindow &window, const std::pair<Handler, Member> (&members)[Count])
    {
        for (const DesignedControl &control : window.controls) {
            bool found = control.runs == Handler::None;
            for (const auto &member : members)
                found = found || member.first == control.runs;
            if (!found)
                return false;
        }
        return true;
    }
};

// An editor's name for screen readers: the caption of the control that labels
// it, without a closing colon; empty for a control that nothing labels.
std::string_view accessibleName(const DesignedWindow &window, const DesignedControl &control);

} // namespace editing
