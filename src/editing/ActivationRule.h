#pragma once

#include <chrono>
#include <optional>
#include <vector>

namespace editing {

// When the program's two windows run their activation.
//
// The main window applies what the dialog recorded each time the focus passes
// into it from the dialog, and the dialog sets its captions each time the
// focus passes into it. A passage is the focus going from one of the two
// windows to the other by any means: a click anywhere in a window, keyboard
// window switching, the window manager's choice after a window hides, and the
// program's own showing and closing of the dialog. A message box coming and
// going, the program being restored, and the user coming back from another
// program to the window that had the focus are no passage.
//
// The front ends tell the rule what happens, from every source they have, and
// run the activation that it returns. The same passage is often told twice:
// the program acts at once when it shows or closes the dialog or sees a press,
// and the window system reports the activation a little later. Such an echo
// is recognised and runs nothing a second time.
class ActivationRule final
{
public:
    enum class Window { Main, Dialog };
    using Passage = std::optional<Window>;
    using Time = std::chrono::milliseconds;

    // How long the window system may take to report an activation that the
    // program already acted on.
    static constexpr Time EchoDelay{1500};

    // The program shows window (the dialog's Show). Its activation runs even
    // when it is the active window already, so the captions follow at once.
    Passage shown(Window window, Time now);
    // The program hides window (the dialog's Close, or its title-bar close):
    // the focus passes into the other window at once.
    Passage hidden(Window window, Time now);
    // A mouse press anywhere in window, before the press is handled.
    Passage pressed(Window window, Time now);
    // The window system made window the active one. The focus leaving the
    // two windows (for another program, say) needs no telling: the window
    // that had it stays the one that coming back to is no passage.
    Passage activated(Window window, Time now);

    // A modal box, or the program minimized: until it ends, the window system
    // moves the focus as it likes; afterwards the window that had it gets it
    // back, which is no passage. Where the window system gives it back before
    // the interruption is told to end (Windows does, as a box closes), the
    // focus is Back; where the program asks for it afterwards, it is still
    // ComingBack, and until it has come a window manager's own choice of the
    // other window is no passage either.
    enum class Focus { ComingBack, Back };
    void interruptionBegins();
    void interruptionEnds(Time now, Focus focus);

    // The window that was active last: the one to give the focus back to.
    std::optional<Window> active() const { return m_active; }
    bool interrupted() const { return m_interruptions > 0; }

    // Nothing runs any more: the program is ending.
    void stop() { m_stopped = true; }

private:
    struct Echo
    {
        Window window;
        Time deadline;
    };

    Passage enter(Window window);
    void expectEcho(Window window, Time now);
    bool consumeEcho(Window window, Time now);

    std::optional<Window> m_active;
    std::vector<Echo> m_echoes;
    int m_interruptions = 0;
    // After an interruption the window system may first activate the other
    // window (a window manager's choice) before the program gives the focus
    // back; until then, or this moment, that is no passage.
    std::optional<Time> m_givingBackUntil;
    bool m_stopped = false;
};

} // namespace editing
