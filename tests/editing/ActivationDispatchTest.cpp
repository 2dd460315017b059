/*
 * Drives an ActivationDispatch with made-up times and checks which window handlers it runs and in
 * what order. The handlers and the focus callback append to one log, so a single comparison covers
 * both. Flags on the fixture make the main window's handler report a message box while it runs,
 * which is what pressed answers about. Times are arguments, so no test waits.
 */
#include "editing/ActivationDispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Dispatch = editing::ActivationDispatch;
using Window = Dispatch::Window;
using std::chrono::milliseconds;

class ActivationDispatchTest : public testing::Test
{
protected:
    Dispatch dispatch;
    std::vector<std::string> log;
    // The main window's activation shows a warning box, as ApplyPending
    // does when the pending change fails.
    bool mainShowsABox = false;
    // ... or puts it off until the activation is over, as Windows must.
    bool mainDefersABox = false;
    // What running() answered inside the main window's handler, one entry for each run.
    std::vector<bool> runningSeen;

    void SetUp() override
    {
        // The handlers reach the flags through this, so a flag set later in a test takes effect at
        // the next activation.
        dispatch.setHandlers(
            [this] {
                log.push_back("main");
                runningSeen.push_back(dispatch.running());
                if (mainDefersABox)
                    dispatch.boxDeferred();
                if (mainShowsABox) {
                    // Both calls come before the handler returns, as with a modal box that opens
                    // and closes inside it.
                    dispatch.interruptionBegins();
                    dispatch.interruptionEnds(milliseconds(0), Dispatch::Focus::Back);
                }
            },
            [this] { log.push_back("dialog"); });
    }
    std::function<void(Window)> giveFocus()
    {
        return [this](Window window) { log.push_back(window == Window::Main ? "focus to main" : "focus to dialog"); };
    }
};

TEST_F(ActivationDispatchTest, RunsEachPassageOnceInTheWindowItEnters)
{
    dispatch.shown(Window::Main, milliseconds(0));
    dispatch.activated(Window::Main, milliseconds(10));
    dispatch.shown(Window::Dialog, milliseconds(20));
    dispatch.activated(Window::Dialog, milliseconds(30));
    // The focus moves before the handler of the window entered runs. The activation at 50 is then
    // the echo of this hide and logs nothing, while the one at 60 is a new passage.
    dispatch.hidden(Window::Dialog, milliseconds(40), giveFocus());
    dispatch.activated(Window::Main, milliseconds(50));
    dispatch.activated(Window::Dialog, milliseconds(60));
    EXPECT_EQ(log, (std::vector<std::string>{"main", "dialog", "focus to main", "main", "dialog"}));
}

TEST_F(ActivationDispatchTest, AHideThatIsNoPassageAsksForNoFocus)
{
    dispatch.shown(Window::Main, milliseconds(0));
    // The main window is active already, so neither the callback nor a handler runs.
    dispatch.hidden(Window::Dialog, milliseconds(10), giveFocus());
    EXPECT_EQ(log, std::vector<std::string>{"main"});
}

TEST_F(ActivationDispatchTest, APressTellsWhetherItsActivationShowedABox)
{
    dispatch.shown(Window::Dialog, milliseconds(0));
    EXPECT_FALSE(dispatch.pressed(Window::Main, milliseconds(10)));
    EXPECT_FALSE(dispatch.pressed(Window::Main, milliseconds(20))) << "no passage, nothing runs";

    mainShowsABox = true;
    // The dialog's handler shows no box, so the flag matters only for the next press.
    EXPECT_FALSE(dispatch.pressed(Window::Dialog, milliseconds(30)));
    EXPECT_TRUE(dispatch.pressed(Window::Main, milliseconds(40)));
    EXPECT_EQ(log, (std::vector<std::string>{"dialog", "main", "dialog", "main"}));
}

TEST_F(ActivationDispatchTest, ABoxPutOffTakesThePressToo)
{
    dispatch.shown(Window::Dialog, milliseconds(0));
    EXPECT_FALSE(dispatch.running());
    mainDefersABox = true;
    EXPECT_TRUE(dispatch.pressed(Window::Main, milliseconds(10)));
    EXPECT_EQ(runningSeen, std::vector<bool>{true});
    EXPECT_FALSE(dispatch.running()) << "the activation is over";
}

TEST_F(ActivationDispatchTest, NothingRunsOnceStopped)
{
    dispatch.shown(Window::Main, milliseconds(0));
    dispatch.stop();
    dispatch.shown(Window::Dialog, milliseconds(10));
    dispatch.pressed(Window::Dialog, milliseconds(20));
    dispatch.activated(Window::Dialog, milliseconds(3000));
    EXPECT_EQ(log, std::vector<std::string>{"main"});
}

} // namespace
